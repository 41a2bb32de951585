/*
 * Shows one brand's or category's products in a stack of three views: the card grid, a loading
 * placeholder and an empty message. The controller holds the list, the loading flag and the chosen
 * sort; the page itself remembers just the identity of the cards it last placed. A click on a sort
 * segment goes to the controller, and redraw brings the page in line whenever the controller
 * signals a change. The sort row is built for a category alone, so redraw, retranslate and
 * applyStyle test m_sortControl before they touch it.
 */
#include "features/product/screens/brand_and_category_product_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/widget_style.h"
#include "features/product/controllers/product_controller.h"
#include "common/product/product_shimmer.h"
#include "features/product/widgets/product_grid_items.h"
#include "features/product/widgets/product_widget.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNameLines = 2;
constexpr int kPadding = 12;
constexpr int kSortHeight = 40;

} // namespace

// The controller is read through the navigator's current context in the initialiser list, so a
// context has to exist before a page is made.
BrandAndCategoryProductScreen::BrandAndCategoryProductScreen(const BrandAndCategoryProductArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_controller(navigatorKey.currentContext()->read<ProductController>())
{
    setObjectName(QStringLiteral("BrandAndCategoryProductScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = args.name}, this);
    layout->addWidget(m_appBar);
    m_body = new QWidget(this);
    // The column is a plain child of the body, with no layout to size it, so the body's resizes
    // are watched and placeColumn sets its geometry by hand.
    m_body->installEventFilter(this);
    layout->addWidget(m_body, 1);

    // The column: centred, at most kMaxWidth wide.
    m_column = new QWidget(m_body);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // On a brand's page the control and both its buttons stay null.
    if (!args.isBrand) {
        m_sortControl = new QFrame(m_column);
        m_sortControl->setObjectName(QStringLiteral("categorySortControl"));
        m_sortControl->setFixedHeight(kSortHeight);
        auto *segments = new QHBoxLayout(m_sortControl);
        segments->setContentsMargins(0, 0, 0, 0);
        segments->setSpacing(0);
        m_lowToHigh = new QPushButton(m_sortControl);
        m_highToLow = new QPushButton(m_sortControl);
        for (QPushButton *segment : {m_lowToHigh, m_highToLow}) {
            // The two buttons are checkable but not in an exclusive group, so nothing in Qt
            // unchecks one when the other is clicked; choose and redraw keep their states right.
            segment->setCheckable(true);
            segment->setCursor(Qt::PointingHandCursor);
            segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            segments->addWidget(segment, 1);
        }
        m_lowToHigh->setObjectName(QStringLiteral("priceLowToHigh"));
        m_highToLow->setObjectName(QStringLiteral("priceHighToLow"));
        connect(m_lowToHigh, &QPushButton::clicked, this, [this] { choose(CategoryProductSort::priceLowToHigh); });
        connect(m_highToLow, &QPushButton::clicked, this, [this] { choose(CategoryProductSort::priceHighToLow); });
        auto *sortRow = new QHBoxLayout;
        sortRow->setContentsMargins(kPadding, kPadding, kPadding, 0);
        sortRow->addWidget(m_sortControl);
        column->addLayout(sortRow);
    }

    StaggeredGridParams params;
    // This is the width before the page is laid out; resizeEvent sets the count again once the
    // real width is known.
    params.crossAxisCount = columnsFor(width());
    params.padding = QMargins(kPadding, kPadding, kPadding, kPadding);
    // The callback returns a pointer to the controller's own list, not a copy, so each call sees
    // the list as it stands then.
    ProductGridItems::useProductCards(params, kNameLines,
                                      [this] { return &m_controller->brandOrCategoryProductList; });
    m_grid = new StaggeredGridView(params);
    m_gridArea = plainScrollArea(m_grid, true);
    m_shimmer = new ProductShimmer;
    m_shimmer->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_shimmerArea = plainScrollArea(m_shimmer, true);
    m_empty = new NoInternetOrDataScreenWidget(QStringLiteral("no_product_found"),
                                               QStringLiteral("assets/images/no_product.png"), false);
    m_stack = new QStackedWidget(m_column);
    m_stack->addWidget(m_gridArea);
    m_stack->addWidget(m_shimmerArea);
    m_stack->addWidget(m_empty);
    column->addWidget(m_stack, 1);

    connect(m_controller, &ProductController::changed, this, &BrandAndCategoryProductScreen::redraw);
    retranslate();
    applyStyle();
    // The list is emptied and marked loading before the request goes out, so the page
    // opens on its loading placeholder.
    fireAndForget(m_controller->initBrandOrCategoryProductList(args.isBrand, args.id),
                  "BrandAndCategoryProductScreen");
    // The stack starts on the view added first, the grid. This direct call picks the right view
    // without relying on a change signal from the controller.
    redraw();
}

int BrandAndCategoryProductScreen::columnsFor(int width) { return ProductGridItems::columnsFor(width); }

// Gives null on a brand's page, where neither button is made.
QPushButton *BrandAndCategoryProductScreen::sortButton(CategoryProductSort sort) const
{
    return sort == CategoryProductSort::priceLowToHigh ? m_lowToHigh : m_highToLow;
}

QWidget *BrandAndCategoryProductScreen::shownView() const { return m_stack->currentWidget(); }

// A checkable button flips itself before clicked arrives, so a second click on the checked segment
// has just unchecked it. The sort is then unchanged and the controller is not asked, which is why
// the check has to be put back here.
void BrandAndCategoryProductScreen::choose(CategoryProductSort sort)
{
    if (m_controller->categoryProductSort == sort) {
        // The chosen segment stays chosen.
        sortButton(sort)->setChecked(true);
        return;
    }
    // Both segments can be checked for a moment: with low to high chosen, a click on the other one
    // checks that too. The next redraw sets both from the controller's sort.
    m_controller->sortBrandOrCategoryProducts(sort);
}

// Products take precedence over the loading flag: as long as the list holds one, the grid shows,
// even while a load is marked as running. With an empty list the flag decides: true shows the
// placeholder, false or unset the empty message.
void BrandAndCategoryProductScreen::redraw()
{
    const std::vector<Product> &products = m_controller->brandOrCategoryProductList;
    if (!products.empty()) {
        // Other lists of the controller change too; the grid is placed again only when
        // its own list did (the same products read in the other language among them).
        const QStringList ids = Product::listIdentity(products);
        // String lists compare entry by entry in order, so the same entries in another order count
        // as a new list and the cards are placed again.
        if (ids != m_shownIds) {
            m_shownIds = ids;
            m_grid->resetItems(int(ids.size()));
        }
        m_stack->setCurrentWidget(m_gridArea);
    } else {
        // Forgetting the identity matters as much as emptying the grid: if the same products came
        // back after a reload, they would otherwise compare equal and the grid would stay at zero
        // items.
        m_shownIds.clear();
        m_grid->resetItems(0);
        m_stack->setCurrentWidget(m_controller->brandOrCategoryLoading.value_or(false)
                                      ? static_cast<QWidget *>(m_shimmerArea)
                                      : static_cast<QWidget *>(m_empty));
    }
    if (m_sortControl) {
        const std::optional<CategoryProductSort> sort = m_controller->categoryProductSort;
        // setChecked does not emit clicked, so this never leads back into choose. An unset sort
        // equals neither value, which leaves both segments unchecked.
        m_lowToHigh->setChecked(sort == CategoryProductSort::priceLowToHigh);
        m_highToLow->setChecked(sort == CategoryProductSort::priceHighToLow);
    }
}

// The filter runs ahead of the body's own handler, but the body already has its new size when the
// resize event is sent, so placeColumn can read it. The event is then passed on, not swallowed.
bool BrandAndCategoryProductScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeColumn();
    return QWidget::eventFilter(watched, event);
}

// Caps the column at kMaxWidth and splits the rest evenly: a body 1400 wide gives a column of 1120
// starting at (1400 - 1120) / 2 = 140, while one 800 wide is filled from 0.
void BrandAndCategoryProductScreen::placeColumn()
{
    const int columnWidth = std::min(m_body->width(), kMaxWidth);
    m_column->setGeometry((m_body->width() - columnWidth) / 2, 0, columnWidth, m_body->height());
}

void BrandAndCategoryProductScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The count is asked for the whole page's width, not the capped column's: on a page 1400 wide
    // it is the count for 1400, though the column is 1120.
    m_grid->setCrossAxisCount(columnsFor(event->size().width()));
}

void BrandAndCategoryProductScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new language changes the labels alone. A change of direction needs the style again,
    // because the rounded corners swap sides.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

// Sets the sort labels only; the title bar keeps the name the page was opened with.
void BrandAndCategoryProductScreen::retranslate()
{
    if (!m_sortControl)
        return;
    m_lowToHigh->setText(getTranslated("price_lowest"));
    m_highToLow->setText(getTranslated("price_highest"));
}

// Colours, corners and icon pixmaps are fixed into the buttons here, so they go stale when the
// palette or direction changes until this runs again.
void BrandAndCategoryProductScreen::applyStyle()
{
    if (!m_sortControl)
        return;
    const QColor primary = WidgetStyle::primary(this);
    const QColor text = WidgetStyle::textColor(this);
    const QColor divider = WidgetStyle::dividerColor(this);
    const QColor card = WidgetStyle::cardColor(this);
    const int font = WidgetStyle::fontSizeDefault();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The first segment is at the reading side: its outer corners are rounded.
    const QString startCorners = rtl ? QStringLiteral("border-top-right-radius: 8px; border-bottom-right-radius: 8px;")
                                     : QStringLiteral("border-top-left-radius: 8px; border-bottom-left-radius: 8px;");
    const QString endCorners = rtl ? QStringLiteral("border-top-left-radius: 8px; border-bottom-left-radius: 8px;")
                                   : QStringLiteral("border-top-right-radius: 8px; border-bottom-right-radius: 8px;");
    // Each arg call fills the lowest numbers still left, so the order below counts: card, text and
    // divider take %1 to %3, the font size %4, then the corners %5 and the primary colour both
    // places of %6.
    const QString segment = QStringLiteral(
        "QPushButton { background: %1; color: %2; border: 1px solid %3; font-size: %4px; padding: 0 8px; text-align: center; %5 }"
        "QPushButton:checked { background: %6; color: #FFFFFF; border-color: %6; }");
    m_lowToHigh->setStyleSheet(segment.arg(card.name(), text.name(), divider.name()).arg(font).arg(startCorners,
                                                                                              primary.name()));
    m_highToLow->setStyleSheet(segment.arg(card.name(), text.name(), divider.name()).arg(font).arg(endCorners,
                                                                                              primary.name()));
    // The icons follow the text colour of their segment's state.
    const auto iconFor = [&](const QString &name) {
        QIcon icon;
        icon.addPixmap(MaterialIcons::pixmap(name, 18, text, devicePixelRatioF()), QIcon::Normal, QIcon::Off);
        // White matches the checked text colour in the style sheet above; the button draws the On
        // pixmap while it is checked.
        icon.addPixmap(MaterialIcons::pixmap(name, 18, Qt::white, devicePixelRatioF()), QIcon::Normal, QIcon::On);
        return icon;
    };
    m_lowToHigh->setIcon(iconFor(QStringLiteral("arrow_downward")));
    m_highToLow->setIcon(iconFor(QStringLiteral("arrow_upward")));
}

#include "moc_brand_and_category_product_screen.cpp"
