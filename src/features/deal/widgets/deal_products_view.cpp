/*
 * Shows a controller's products in one of two forms, a home carousel or a screen's grid, by
 * switching the pages of one stacked layout. The derived class calls setUpHome() or setUpScreen()
 * to add its pages. After that, each change of the controller runs redraw(), which reads
 * products() again, refills what differs and picks the page. Resizing adjusts the grid's columns
 * and refits the view to its width.
 */
#include "features/deal/widgets/deal_products_view.h"

#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/staggered_grid_view.h"
#include "features/product/product_routes.h"
#include "helper/change_notifier.h"

#include <QResizeEvent>
#include <QStackedLayout>
#include <QVariant>

namespace {
constexpr int kNameLines = 2;
// Cards keep a shopper's proportions on a wide window.
constexpr int kMaxCellWidth = 260;
} // namespace

DealProductsView::DealProductsView(ChangeNotifier *controller, bool isHome, QWidget *parent)
    : QWidget(parent), m_home(isHome)
{
    m_stack = new QStackedLayout(this);
    // The first page added to the stack becomes its current one, so the view starts out empty
    // until redraw() picks another.
    m_nothing = new QWidget(this);
    m_stack->addWidget(m_nothing);
    // redraw() is not called here, because products() is still pure virtual; the matching set-up
    // must be done before the first change arrives, as redraw() uses its widgets unchecked.
    connect(controller, &ChangeNotifier::changed, this, &DealProductsView::redraw);
}

void DealProductsView::setUpHome(QWidget *placeholder, const CarouselOptions &options)
{
    m_placeholder = placeholder;
    m_stack->addWidget(m_placeholder);
    m_carousel = new CarouselWidget(options, this);
    m_carousel->setPageDecorator([this](QWidget *page, int, bool isCentre) { decorateCard(page, isCentre); });
    connect(m_carousel, &CarouselWidget::pageChanged, this,
            [this](int index, CarouselPageChangedReason) { carouselMoved(index); });
    m_stack->addWidget(m_carousel);
}

void DealProductsView::setUpScreen(int columns, QWidget *emptyView)
{
    m_emptyView = emptyView;
    if (m_emptyView)
        m_stack->addWidget(m_emptyView);
    StaggeredGridParams params;
    params.crossAxisCount = columns;
    params.maxColumnWidth = kMaxCellWidth;
    // The cards get a way to ask for the list, not the list itself, so they follow a vector the
    // controller replaces.
    ProductViews::useProductCards(params, kNameLines, [this] { return products(); });
    m_grid = new StaggeredGridView(params, this);
    m_stack->addWidget(m_grid);
}

QWidget *DealProductsView::shownView() const { return m_stack->currentWidget(); }

void DealProductsView::redraw()
{
    const std::vector<Product> *list = products();
    // What the cards show: the same products read in the other language are another list.
    const QStringList ids = list ? Product::listIdentity(*list) : QStringList();
    if (m_home) {
        if (!list) {
            m_stack->setCurrentWidget(m_placeholder);
        } else if (list->empty()) {
            m_stack->setCurrentWidget(m_nothing);
        } else {
            // An equal list keeps the carousel's pages and page.
            m_carousel->setPages(int(list->size()), [this](int index) -> QWidget * {
                // The list is asked for anew because the pointer taken by redraw() may no longer
                // hold when a page is built; an index past the present end gets a default Product.
                const std::vector<Product> *now = products();
                const Product product = now && size_t(index) < now->size() ? (*now)[size_t(index)] : Product();
                return makeCard(product, index);
            }, Product::listIdentity(*list));
            m_stack->setCurrentWidget(m_carousel);
        }
        fitToWidth();
        return;
    }
    // On a screen, a list not yet loaded and one without products look the same here, since both
    // give no ids.
    if (ids.isEmpty() && m_emptyView) {
        // Forgetting the ids goes with emptying the grid: if A, B gives way to nothing and then A,
        // B returns, the comparison below must see a difference, or the grid would stay at 0
        // items.
        m_shownIds.clear();
        m_grid->resetItems(0);
        m_stack->setCurrentWidget(m_emptyView);
        return;
    }
    // Items are rebuilt only when the identities differ, so a change that leaves the list equal
    // does not disturb the grid.
    if (ids != m_shownIds) {
        m_shownIds = ids;
        m_grid->resetItems(int(ids.size()));
    }
    m_stack->setCurrentWidget(m_grid);
}

void DealProductsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The home has no grid; on a screen the column count is worked out again for the new width
    // before the view is fitted.
    if (m_grid)
        m_grid->setCrossAxisCount(gridColumns());
    fitToWidth();
    // Fitting may have made the view lower inside its own resize, where its stack does
    // not lay out again: the shown view keeps to the box it has now.
    if (QWidget *shown = m_stack->currentWidget(); shown && shown->geometry() != contentsRect())
        m_stack->setGeometry(contentsRect());
}

#include "moc_deal_products_view.cpp"
