/*
 * Shows one seller's shop as a single scrolling page with a tab row and a scroll bar laid over it.
 * The chosen tab lives in the shop controller: a click sets it there, the controller's change
 * signal leads to redraw(), and that rebuilds the tab row and swaps the content below. An empty
 * spacer in the scrolled column keeps room for the row, and placeTabRow() derives the row's
 * position from it after scrolling, resizing or a layout change. The loads start in the
 * constructor and are ended in the destructor with the same ticket.
 */
#include "features/shop/screens/shop_screen.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "features/chat/chat_routes.h"
#include "features/search_product/search_product_routes.h"
#include "features/shop/widgets/search_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/screens/overview_screen.h"
#include "common/models/shop_availability.h"
#include "features/shop/widgets/shop_info_widget.h"
#include "features/shop/widgets/shop_product_view_list.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

TopSellerProductScreen::TopSellerProductScreen(const TopSellerProductArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("TopSellerProductScreen"));
    setAutoFillBackground(true);
    m_controllers.shop = runController<ShopController>();

    // Opening: the tab, the shop's loads (not awaited), its authors and houses, the
    // product type and the name, in that order.
    m_controllers.shop->setMenuItemIndex(m_args.fromMore ? 1 : 0, false);
    // The ticket goes to the load chain here and to leave() in the destructor, so it has to be
    // kept for the page's whole life.
    m_ticket = ShopPageLoads::open(m_controllers);
    fireAndForget(ShopPageLoads::loadChain(m_controllers, m_args.sellerId, m_ticket), "Shop page loads");
    ShopPageLoads::loadSellerAuthorsAndHouses(m_controllers, m_args.sellerId);
    // The feed is a function that may not have been set, and calling an empty std::function would
    // throw.
    if (ShopPageLoads::feeds().setProductType)
        ShopPageLoads::feeds().setProductType(0);
    m_controllers.shop->shopName = m_args.name;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("shopPageContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ShopInfoWidget::Params header;
    header.vacationStartDate = m_args.vacationStartDate;
    header.vacationEndDate = m_args.vacationEndDate;
    header.vacationStatus = m_args.vacationStatus;
    header.temporaryClose = m_args.temporaryClose;
    header.name = m_args.name.value_or(QString());
    header.sellerId = m_args.sellerId;
    header.banner = m_args.banner.value_or(QString());
    header.image = m_args.image.value_or(QString());
    m_header = new ShopInfoWidget(header);
    connect(m_header, &ShopInfoWidget::chatRequested, this, &TopSellerProductScreen::chatTapped);
    connect(m_header, &ShopInfoWidget::backRequested, this, [this] {
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pop();
    });
    column->addWidget(m_header);
    // An empty widget that holds the tab row's place in the scrolled column. The row itself is not
    // in the layout, so without this the content would start underneath it.
    m_tabSpace = new QWidget;
    m_tabSpace->setObjectName(QStringLiteral("shopTabSpace"));
    column->addWidget(m_tabSpace);
    m_contentColumn = new QVBoxLayout;
    m_contentColumn->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_contentColumn);
    column->addStretch(1);
    m_area = plainScrollArea(content, true);
    m_area->setObjectName(QStringLiteral("shopPageScroll"));
    root->addWidget(m_area);

    // The banner runs edge to edge: the page's scroll bar lies over the content (at the
    // reading end) instead of taking a strip of its own beside the banner.
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("shopPageScrollBar"));
    m_scrollBar->setCursor(Qt::ArrowCursor);
    m_scrollBar->hide();
    QScrollBar *inner = m_area->verticalScrollBar();
    // The visible bar and the hidden inner one drive each other. This doesn't loop, because a
    // scroll bar emits valueChanged only when its value really changes, so the echo ends after one
    // round.
    connect(inner, &QScrollBar::rangeChanged, this, &TopSellerProductScreen::followScrollRange);
    connect(inner, &QScrollBar::valueChanged, m_scrollBar, &QScrollBar::setValue);
    connect(m_scrollBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    // The tab row lies over the page: under the header while it shows, at the top once
    // it has scrolled away.
    m_tabRow = new QWidget(this);
    m_tabRow->setObjectName(QStringLiteral("shopTabRow"));
    m_tabRow->setAutoFillBackground(true);
    // Scrolling moves the whole content widget, and the spacer keeps its position inside it. The
    // spacer therefore gets no move event, and the row has to follow the scroll value as well.
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, &TopSellerProductScreen::placeTabRow);
    // Catches the other case: the header above changes height and pushes the spacer up or down
    // without any scrolling.
    m_tabSpace->installEventFilter(this);

    // Connected after the opening tab was set, so the first build comes from the direct redraw()
    // call below. With m_shownTab still at -1, that call always finds a difference and builds.
    connect(m_controllers.shop, &ChangeNotifier::changed, this, &TopSellerProductScreen::redraw);
    applyStyle();
    redraw();
}

TopSellerProductScreen::~TopSellerProductScreen() { ShopPageLoads::leave(m_controllers, m_ticket); }

// Worked out from the current time at each call, so the answer can change while the page stays
// open.
bool TopSellerProductScreen::vacationIsOn() const
{
    return ShopAvailability::isVacationOn(m_args.vacationStartDate, m_args.vacationEndDate, m_args.vacationStatus,
                                          DateConverter::now());
}

bool TopSellerProductScreen::isUnavailable() const
{
    return ShopAvailability::isUnavailable(m_args.temporaryClose, vacationIsOn());
}

// The buttons are replaced whenever the tab changes, so a pointer from here should not be kept
// across a switch. An index other than 0 or 1 gives null.
QToolButton *TopSellerProductScreen::tabButton(int index) const
{
    return index == 0 || index == 1 ? m_tabs[index] : nullptr;
}

// Touches no widget itself: the page follows through the controller's change signal and redraw(),
// so a tab set elsewhere on the same controller takes the same path.
void TopSellerProductScreen::selectTab(int index)
{
    if (m_controllers.shop)
        m_controllers.shop->setMenuItemIndex(index);
}

void TopSellerProductScreen::redraw()
{
    if (!m_controllers.shop)
        return;
    // Every index other than 0 counts as the product tab, which keeps m_shownTab within the two
    // entries of m_tabs.
    const int tab = m_controllers.shop->menuItemIndex == 0 ? 0 : 1;
    // The controller also signals changes that have nothing to do with the tab. Stopping here
    // keeps the content, and any text typed in the search box, from being rebuilt then.
    if (tab == m_shownTab)
        return;
    m_shownTab = tab;
    buildTabRow();
    // Both are QPointers, so after the delete the one not made again reads as null, and deleting a
    // null one does nothing. Deleting a widget also takes it out of the content column.
    delete m_overview;
    delete m_products;
    if (tab == 0) {
        m_overview = new ShopOverviewScreen(m_args.sellerId, m_area);
        m_contentColumn->addWidget(m_overview);
    } else {
        m_products = new ShopProductViewList(m_area, m_args.sellerId);
        m_products->setContentsMargins(10, 10, 10, 0);
        m_contentColumn->addWidget(m_products);
    }
    placeTabRow();
}

void TopSellerProductScreen::buildTabRow()
{
    // Spacer and row need the same height, or the content would be covered or a gap would show:
    // 140 with the search box, 70 without.
    const int height = m_shownTab == 1 ? kTabRowHeightWithSearch : kTabRowHeight;
    m_tabSpace->setFixedHeight(height);
    m_tabRow->setFixedHeight(height);
    // A widget holds one layout at a time, so the old one must go before a new one can be
    // installed. Deleting a layout leaves its widgets alive, hence the separate removal of the
    // direct children.
    delete m_tabRow->layout();
    const QList<QWidget *> old = m_tabRow->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(old);
    // A plain pointer that would otherwise still point at the deleted button, and applyStyle()
    // tests it for null. The tab pointers are overwritten in the loop below before anything reads
    // them.
    m_filter = nullptr;
    // The tabs sit right under the header card; the row's spare height goes below them.
    auto *column = new QVBoxLayout(m_tabRow);
    column->setContentsMargins(10, 5, 10, 5);
    column->setSpacing(5);
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    const char *keys[2] = {"overview", "all_products"};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QToolButton;
        button->setObjectName(i == 0 ? QStringLiteral("shopOverviewTab") : QStringLiteral("shopAllProductsTab"));
        button->setText(getTranslated(keys[i]));
        button->setCheckable(true);
        button->setChecked(i == m_shownTab);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(40);
        connect(button, &QToolButton::clicked, this, [this, i] { selectTab(i); });
        m_tabs[i] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    if (m_shownTab == 1) {
        m_filter = new QToolButton;
        m_filter->setObjectName(QStringLiteral("shopFilterButton"));
        m_filter->setFixedSize(30, 30);
        m_filter->setIconSize(QSize(18, 18));
        m_filter->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/filter.png"))));
        m_filter->setCursor(Qt::PointingHandCursor);
        connect(m_filter, &QToolButton::clicked, this, &TopSellerProductScreen::openFilter);
        row->addWidget(m_filter);
    }
    column->addLayout(row);
    if (m_shownTab == 1) {
        // Made anew each time the tab shows, so it comes back empty.
        m_search = new SearchWidget(getTranslated("search_hint"), m_args.sellerId);
        column->addWidget(m_search);
    } else {
        m_search = nullptr;
    }
    column->addStretch(1);
    // The new buttons carry no colours or fonts yet, so the styling has to run again after each
    // rebuild.
    applyStyle();
    m_tabRow->show();
    m_tabRow->raise();
}

// Runs before the first tab row exists, after each rebuild and on a palette change, so it must
// cope with missing buttons. Colours are read afresh each time because the style sheets hold them
// as fixed text.
void TopSellerProductScreen::applyStyle()
{
    QPalette palette = m_tabRow->palette();
    palette.setColor(QPalette::Window, WidgetStyle::homeBackground(this));
    m_tabRow->setPalette(palette);
    // A slim handle over the page, no track.
    QColor handle = WidgetStyle::hintColor(this);
    // An opacity of 0.6 becomes 153 on the 0 to 255 scale that alpha() returns and the style sheet
    // receives.
    handle.setAlphaF(0.6);
    m_scrollBar->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 2px 1px; }"
                       "QScrollBar::handle:vertical { background: rgba(%2, %3, %4, %5); border-radius: 2px; "
                       "min-height: 30px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(kScrollBarWidth)
            .arg(handle.red())
            .arg(handle.green())
            .arg(handle.blue())
            .arg(handle.alpha()));
    const QColor primary = WidgetStyle::primary(this);
    const QColor hint = WidgetStyle::hintColor(this);
    for (int i = 0; i < 2; ++i) {
        if (!m_tabs[i])
            continue;
        const bool selected = i == m_shownTab;
        m_tabs[i]->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), selected ? QFont::Bold : QFont::Normal));
        // The selected tab gets a 1px underline in the primary colour. The other gets a width of
        // 0, which hides the line.
        m_tabs[i]->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; border-bottom: %2px solid %3; padding: 0 2px; "
                           "background: transparent; }")
                .arg((selected ? primary : hint).name())
                .arg(selected ? 1 : 0)
                .arg(primary.name()));
    }
    if (m_filter) {
        QColor border = primary;
        border.setAlphaF(0.5);
        m_filter->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid rgba(%1, %2, %3, 128); "
                                               "border-radius: 5px; background: transparent; }")
                                    .arg(border.red())
                                    .arg(border.green())
                                    .arg(border.blue()));
    }
}

// Puts the row where the spacer is, but never above the viewport's top. With the viewport at 0 and
// the spacer 300 down the page, scrolling by 120 gives 180, so the row sits at 180; scrolling by
// 400 gives -100, so it stays pinned at 0.
void TopSellerProductScreen::placeTabRow()
{
    const QPoint inPage = m_tabSpace->mapTo(this, QPoint(0, 0));
    const QRect viewport(m_area->viewport()->mapTo(this, QPoint(0, 0)), m_area->viewport()->size());
    m_tabRow->setGeometry(viewport.left(), qMax(viewport.top(), inPage.y()), viewport.width(), m_tabSpace->height());
    m_tabRow->raise();
    // QRect::right() is one less than left plus width, hence the + 1: a viewport from 0 that is
    // 400 wide has right() 399, and the 6px bar starts at 394. In a right-to-left layout it stands
    // at the left edge.
    const int x = layoutDirection() == Qt::RightToLeft ? viewport.left() : viewport.right() + 1 - kScrollBarWidth;
    m_scrollBar->setGeometry(x, viewport.top(), kScrollBarWidth, viewport.height());
    // Raised after the row, so the bar stays on top where the two overlap.
    m_scrollBar->raise();
}

void TopSellerProductScreen::followScrollRange(int minimum, int maximum)
{
    const QScrollBar *inner = m_area->verticalScrollBar();
    // The range goes first because setValue() clamps to it: a value of 500 set while the maximum
    // was still 300 would end up as 300.
    m_scrollBar->setRange(minimum, maximum);
    m_scrollBar->setPageStep(inner->pageStep());
    m_scrollBar->setSingleStep(inner->singleStep());
    m_scrollBar->setValue(inner->value());
    // An empty range means the whole page fits, so there is nothing to scroll and the bar hides.
    m_scrollBar->setVisible(maximum > minimum);
    placeTabRow();
}

void TopSellerProductScreen::openFilter()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(SearchProductViews::filterSheet(m_args.sellerId, true), true);
}

// The shop's state is tested before the login, so a guest at a closed shop gets the closed message
// and no login sheet. A missing session counts as logged out.
void TopSellerProductScreen::chatTapped()
{
    if (isUnavailable()) {
        showCustomSnackBar(getTranslated("this_shop_is_close_now"));
        return;
    }
    auto *auth = runController<Session>();
    Navigator *navigator = StartRoutes::navigatorFor(this);
    if (!auth || !auth->isLoggedIn()) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    ChatArgs chat;
    chat.id = m_args.sellerId;
    chat.name = m_args.name.value_or(QString());
    chat.isCallButtonExist = false;
    // A closed shop or one on vacation has already returned above, so false holds for every chat
    // opened from here.
    chat.shopClose = false;
    chat.userType = 1;
    // The inbox shows the sellers' tab from now on, as the conversation's own type.
    ChatFeature::setUserType(1);
    if (navigator)
        navigator->pushNamed(ChatRoutes::chat, chat);
}

void TopSellerProductScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTabRow();
}

void TopSellerProductScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
    else if (event->type() == QEvent::LayoutDirectionChange)
        placeTabRow();
}

bool TopSellerProductScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event goes on to the base class, so the spacer still handles it itself.
    if (watched == m_tabSpace && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeTabRow();
    return QWidget::eventFilter(watched, event);
}

#include "moc_shop_screen.cpp"
