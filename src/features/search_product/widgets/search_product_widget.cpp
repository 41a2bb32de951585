/*
 * Shows the current search result as a scrolling grid of cards and keeps it in step with the
 * shared SearchProductController. The widget holds no products itself: the grid reads them through
 * a callback, and the controller's changed signal runs redraw, which sets the dots, compares the
 * list's identity with m_shownIds and then either extends the grid or starts it again.
 * PaginatedListView calls loadPage for further pages, and redraw later reads the result from the
 * controller. The constructor must build the grid and the paged list before it calls redraw, which
 * uses both.
 */
#include "features/search_product/widgets/search_product_widget.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product/product_routes.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/widgets/product_filter_dialog.h"
#include "features/search_product/widgets/search_filter_bottom_sheet.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A header button: an icon in a small bordered box, with a dot at its top corner while
// its choice is in force.
class DotButton final : public QToolButton
{
public:
    explicit DotButton(QWidget *parent) : QToolButton(parent)
    {
        setFixedSize(34, 34);
        setCursor(Qt::PointingHandCursor);
        setIconSize(QSize(20, 20));
    }
    // A plain flag with no setter: whoever changes it must call update() as well, as redraw does,
    // or the old picture stays until the next repaint.
    bool dot = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QToolButton::paintEvent(event);
        if (!dot)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(WidgetStyle::primary(this));
        // The dot's centre keeps 6 pixels from the top and from the end side. In the 34-pixel box
        // that is x = 28 left to right, so with radius 4 it covers 24 to 32; right to left it
        // covers 2 to 10.
        const qreal x = layoutDirection() == Qt::RightToLeft ? 6 : width() - 6;
        p.drawEllipse(QPointF(x, 6), 4, 4);
    }
};

} // namespace

SearchProductWidget::SearchProductWidget(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<SearchProductController>())
{
    setObjectName(QStringLiteral("SearchProductWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 0, 12, 0);
    header->setSpacing(8);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("productListTitle"));
    m_sort = new DotButton(this);
    m_sort->setObjectName(QStringLiteral("sortButton"));
    m_filter = new DotButton(this);
    m_filter->setObjectName(QStringLiteral("filterButton"));
    header->addWidget(m_title, 1);
    header->addWidget(m_sort);
    header->addWidget(m_filter);
    layout->addLayout(header);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("searchResultArea"));
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->viewport()->setAutoFillBackground(false);
    StaggeredGridParams params;
    params.crossAxisCount = 2;
    params.mainAxisSpacing = 10;
    params.crossAxisSpacing = 10;
    params.padding = QMargins(12, 0, 12, 12);
    params.maxColumnWidth = 280;
    // The callback looks the list up at the moment it is called. It returns null without a result
    // or a list, and otherwise a pointer into the controller's own result, which holds only until
    // that result is replaced.
    ProductViews::useProductCards(params, kNameLines, [this]() -> const std::vector<Product> * {
        const std::optional<ProductModel> &result = m_controller->searchedProduct;
        return result && result->products ? &*result->products : nullptr;
    });
    m_grid = new StaggeredGridView(params);
    // The list counts pages of ten against the total while the search asks twenty at a
    // time, so it also asks for pages past the last; they come back empty.
    m_paged = new PaginatedListView({.scrollController = m_area,
                                     .onPaginate = [this](std::optional<int> page) { return loadPage(page); },
                                     .totalItems = std::nullopt,
                                     .offset = 1,
                                     .limit = PaginatedListView::kPageSize,
                                     .itemView = m_grid});
    m_area->setWidget(m_paged);
    layout->addWidget(m_area, 1);

    connect(m_sort, &QToolButton::clicked, this, &SearchProductWidget::openSortSheet);
    connect(m_filter, &QToolButton::clicked, this, &SearchProductWidget::openFilterDialog);
    connect(m_controller, &SearchProductController::changed, this, &SearchProductWidget::redraw);
    applyStyle();
    redraw();
}

int SearchProductWidget::columnsFor(int width) { return ProductViews::productGridColumns(width); }

// The cast holds because the constructor makes both buttons as DotButton; the members are typed
// QToolButton since DotButton is local to this source file. It has no Q_OBJECT, so qobject_cast is
// no substitute.
bool SearchProductWidget::sortDotShown() const { return static_cast<DotButton *>(m_sort)->dot; }
bool SearchProductWidget::filterDotShown() const { return static_cast<DotButton *>(m_filter)->dot; }

QCoro::Task<void> SearchProductWidget::loadPage(std::optional<int> page)
{
    // The controller outlives the page; a later page repeats its first page's request.
    co_await m_controller->searchProduct(page.value_or(1), m_controller->searchText());
}

void SearchProductWidget::redraw()
{
    static_cast<DotButton *>(m_sort)->dot = m_controller->isSorted;
    static_cast<DotButton *>(m_filter)->dot = m_controller->isFiltered;
    m_sort->update();
    m_filter->update();
    const std::optional<ProductModel> &result = m_controller->searchedProduct;
    // What the cards show: the same products read in the other language are another list.
    const QStringList ids = result && result->products ? Product::listIdentity(*result->products) : QStringList();
    // A signal that leaves the list as it was skips this block, so the grid and the scroll
    // position stay put.
    if (ids != m_shownIds) {
        // A longer list that starts with what is shown is a further page.
        const bool appended = ids.size() > m_shownIds.size() && ids.mid(0, m_shownIds.size()) == m_shownIds
                              && !m_shownIds.isEmpty();
        // With a, b shown, the list a, b, c, d takes this branch and leaves the scroll position
        // alone; a, c, d or a shorter list starts the grid again from the top. The first result
        // after an empty grid also goes the second way.
        if (appended) {
            m_grid->setItemCount(int(ids.size()));
        } else {
            m_grid->resetItems(int(ids.size()));
            m_area->verticalScrollBar()->setValue(0);
        }
        m_shownIds = ids;
    }
    // Paging is refreshed even when the cards did not change, for example when only the total did.
    // A missing total is passed on as unknown, and without a result the earlier paging stays.
    if (result)
        m_paged->setPaging(result->total_size ? std::optional<int>(int(*result->total_size)) : std::nullopt,
                           int(result->offset));
}

void SearchProductWidget::openSortSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new SearchFilterBottomSheet);
}

void SearchProductWidget::openFilterDialog()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new ProductFilterDialog(std::nullopt, false));
}

void SearchProductWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column count follows the width of the whole widget; the 2 set in the constructor serves
    // only until the first resize.
    m_grid->setCrossAxisCount(columnsFor(event->size().width()));
}

void SearchProductWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Both events go through applyStyle because it sets the translated texts along with the
    // colours.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

void SearchProductWidget::applyStyle()
{
    m_title->setText(getTranslated("product_list"));
    m_title->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 600;")
                               .arg(WidgetStyle::textColor(this).name())
                               .arg(WidgetStyle::fontSizeLarge()));
    const QColor ink = WidgetStyle::isDark(this) ? QColor(Qt::white) : WidgetStyle::primary(this);
    QColor border = WidgetStyle::hintColor(this);
    border.setAlphaF(0.4);
    // The border's alpha survives only in the HexArgb form: 0.4 becomes 66 in hex at the front,
    // while a plain name() would drop it and give a solid line.
    const QString box = QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 6px; }")
                            .arg(WidgetStyle::cardColor(this).name(), border.name(QColor::HexArgb));
    const qreal dpr = devicePixelRatioF();
    m_sort->setStyleSheet(box);
    m_filter->setStyleSheet(box);
    m_sort->setIcon(MaterialIcons::pixmap(QStringLiteral("sort"), 20, ink, dpr));
    m_filter->setIcon(MaterialIcons::pixmap(QStringLiteral("filter_list"), 20, ink, dpr));
    m_sort->setToolTip(getTranslated("sort"));
    m_filter->setToolTip(getTranslated("filter"));
}

#include "moc_search_product_widget.cpp"
