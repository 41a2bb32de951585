#include "features/dashboard/screens/dashboard_screen.h"

#include "app_context.h"
#include "common/basewidget/start_routes.h"
#include "common/sheet/app_exit_card.h"
#include "core/cart/cart_state.h"
#include "features/chat/chat_routes.h"
#include "features/dashboard/widgets/qorvel_desktop_navigation.h"
#include "features/dashboard/widgets/qorvel_navigation_bar.h"
#include "core/config/shop_configuration.h"
#include "common/connectivity/network_info.h"
#include "helper/program_logging.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"
#include "helper/fire_and_forget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {
std::chrono::milliseconds g_exitDelay = 150ms;
} // namespace

void DashBoardScreen::setExitDelay(std::chrono::milliseconds delay) { g_exitDelay = delay; }

DashBoardScreen::DashBoardScreen(bool homeDataLoaded, QWidget *parent)
    : QWidget(parent), m_homeDataLoaded(homeDataLoaded)
{
    setObjectName(QStringLiteral("DashBoardScreen"));
    m_sideBar = new QorvelDesktopNavigation(this);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("dashboardContent"));
    m_content->setMaximumWidth(contentMaxWidth);
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(m_content);
    contentLayout->addWidget(m_stack);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The side bar sits at the start side; the row mirrors itself in right-to-left.
    row->addWidget(m_sideBar);
    // The content takes the width up to its maximum and stays centred beyond it. (An
    // alignment flag here would hold it at its size hint instead.)
    row->addStretch(0);
    row->addWidget(m_content, 1);
    row->addStretch(0);

    m_bottomBar = new QorvelNavigationBar(this);

    buildScreens();
    for (int i = 0; i < m_screens.size(); ++i) {
        auto *slot = new QWidget(m_stack); // an empty box until the tab is visited
        m_stack->addWidget(slot);
        m_tabScreens << nullptr;
    }
    auto onTap = [this](int index) { setPage(index); };
    m_bottomBar->setOnTap(onTap);
    m_sideBar->setOnTap(onTap);
    m_bottomBar->setCurrentIndex(0);
    m_sideBar->setCurrentIndex(0);
    refreshItems();
    watchCart();
    m_visited.clear();
    m_selectedIndex = -1;
    // A dashboard made on its own is about to be put in its navigator: its home tab is
    // built once it is there (no page selected until then), so that the tree is styled
    // once, in place.
    if (parentWidget())
        setPage(0);

    connect(ResponsiveHelper::instance(), &ResponsiveHelper::widthClassChanged, this,
            [this] { updateLayoutMode(); });
    updateLayoutMode();

    if (!m_homeDataLoaded) {
        // After the first frame, so the dashboard shows before its data arrive.
        QTimer::singleShot(0, this, [self = QPointer<DashBoardScreen>(this)] {
            if (self)
                fireAndForget(startInitialLoad(self), "Dashboard loading failed");
        });
    }

    // The program's watch starts, or follows this newer dashboard: the one set for the
    // run when there is one, else the registry's.
    NetworkInfo *connectivity = NetworkInfo::shared();
    if (!connectivity && sl.isRegistered<NetworkInfo>())
        connectivity = sl.get<NetworkInfo>().get();
    if (connectivity)
        connectivity->watch(this);
}

QCoro::Task<bool> DashBoardScreen::loadInitialData()
{
    return DashboardStartup::loadInitialData([] { return navigatorKey.currentContext() != nullptr; });
}

QCoro::Task<void> DashBoardScreen::startInitialLoad(QPointer<DashBoardScreen> self)
{
    Q_UNUSED(self);
    const bool loaded = co_await loadInitialData();
    if (!loaded)
        qCDebug(qorvelStartup).noquote() << "Dashboard loading failed: TimeoutException";
}

QString DashBoardScreen::homeVariantName()
{
    std::optional<QString> theme;
    if (auto *context = navigatorKey.currentContext(); context && sl.isRegistered<ShopConfiguration>())
        if (const auto &config = context->read<ShopConfiguration>()->configModel)
            theme = config->active_theme;
    if (theme == QLatin1String("default"))
        return QStringLiteral("HomePage");
    if (theme == QLatin1String("theme_aster"))
        return QStringLiteral("AsterThemeHomeScreen");
    return QStringLiteral("FashionThemeHomePage");
}

void DashBoardScreen::buildScreens()
{
    const QString home = homeVariantName();
    // Each tab is a route of the table, built inside the dashboard.
    auto route = [](QString name) { return [name](QWidget *parent) { return routeTable().createIn(name, parent); }; };
    m_screens = {
        {QStringLiteral("home"), QStringLiteral("assets/images/home.png"), route(home), false},
        {QStringLiteral("inbox"), QStringLiteral("assets/images/inbox.png"), route(QStringLiteral("InboxScreen")), false},
        {QStringLiteral("cart"), QStringLiteral("assets/images/cart_arrow_down.png"), route(QStringLiteral("CartScreen")), true},
        {QStringLiteral("orders"), QStringLiteral("assets/images/order.png"), route(QStringLiteral("OrderScreen")), false},
        {QStringLiteral("more"), QStringLiteral("assets/images/more.png"), route(QStringLiteral("MoreScreen")), false},
    };
}

CartState *DashBoardScreen::cart() { return runController<CartState>(); }

int DashBoardScreen::cartLineCount() const
{
    const CartState *lines = cart();
    return lines ? lines->lineCount() : 0;
}

void DashBoardScreen::watchCart()
{
    CartState *lines = cart();
    if (!lines)
        return;
    // Redrawn only when the number changes: the cart notifies on every flag too.
    connect(lines, &ChangeNotifier::changed, this, [this] {
        if (cartLineCount() != m_shownCartLines)
            refreshItems();
    });
}

void DashBoardScreen::refreshItems()
{
    QList<QorvelNavigationItem> items;
    m_shownCartLines = cartLineCount();
    for (const NavigationModel &model : m_screens)
        items << QorvelNavigationItem{getTranslated(model.name), model.icon, model.showCartBadge ? m_shownCartLines : 0};
    m_bottomBar->setItems(items);
    m_sideBar->setItems(items);
}

bool DashBoardScreen::event(QEvent *event)
{
    if (firstTabPending() && ((event->type() == QEvent::ParentChange && parentWidget())
                              || event->type() == QEvent::Polish || event->type() == QEvent::Show))
        buildFirstTab();
    return QWidget::event(event);
}

void DashBoardScreen::buildFirstTab()
{
    if (firstTabPending())
        setPage(0);
}

QWidget *DashBoardScreen::tabScreen(int index) const
{
    const_cast<DashBoardScreen *>(this)->buildFirstTab();
    return index >= 0 && index < m_tabScreens.size() ? m_tabScreens[index] : nullptr;
}

void DashBoardScreen::setPage(int index)
{
    if (index == m_selectedIndex || index < 0 || index >= m_screens.size())
        return;
    // Entering the inbox from another tab resets it to the delivery men and clears its
    // search.
    if (index == 1) {
        ChatFeature::enterInbox();
    }
    m_selectedIndex = index;
    m_visited.insert(index);
    if (!m_tabScreens[index]) {
        QWidget *slot = m_stack->widget(index);
        QWidget *screen = m_screens[index].screen(slot);
        auto *layout = new QVBoxLayout(slot);
        // Room for the floating bar under every tab but home, whose content runs beneath it.
        layout->setContentsMargins(0, 0, 0, index == 0 || m_desktop ? 0 : 84);
        layout->addWidget(screen);
        m_tabScreens[index] = screen;
    }
    m_stack->setCurrentIndex(index);
    m_bottomBar->setCurrentIndex(index);
    m_sideBar->setCurrentIndex(index);
}

QSize DashBoardScreen::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    // The side bar shows only at a desktop's width, far beyond what the content needs.
    // Counted in the minimum, it held a window narrowed to a phone's width in one step
    // (a restored or tiled window) at the side bar's width plus the widest tab's: wider
    // than the room it was given, with the page scrolling sideways. The layout leaves
    // the desktop form once the window is narrow, and then needs only the content.
    if (m_desktop)
        size.setWidth(m_content->minimumSizeHint().width());
    return size;
}

void DashBoardScreen::updateLayoutMode()
{
    m_desktop = ResponsiveHelper::isDesktop(this);
    updateGeometry();
    m_sideBar->setVisible(m_desktop);
    m_bottomBar->setVisible(!m_desktop);
    for (int i = 1; i < m_tabScreens.size(); ++i)
        if (m_tabScreens[i] && m_stack->widget(i)->layout())
            m_stack->widget(i)->layout()->setContentsMargins(0, 0, 0, m_desktop ? 0 : 84);
    placeBottomBar();
}

void DashBoardScreen::placeBottomBar()
{
    if (m_desktop)
        return;
    const int w = qMin(width() - 16, int(QorvelNavigationBar::maxWidth));
    const int h = 76;
    m_bottomBar->setGeometry((width() - w) / 2, height() - h - 8, w, h);
    m_bottomBar->raise();
}

void DashBoardScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayoutMode();
}

void DashBoardScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refreshItems();
    if (event->type() == QEvent::PaletteChange) {
        m_bottomBar->update();
        m_sideBar->update();
    }
}

bool DashBoardScreen::handleBack()
{
    buildFirstTab();
    if (m_selectedIndex != 0) {
        setPage(0);
        return true;
    }
    if (m_exitPending)
        return true;
    m_exitPending = true;
    QTimer::singleShot(g_exitDelay, this, [this] {
        m_exitPending = false;
        Navigator *navigator = StartRoutes::navigatorFor(this);
        if (navigator && (navigator->canPop() || navigator->hasOverlay()))
            return;
        showExitCard();
    });
    return true;
}

void DashBoardScreen::showExitCard()
{
    auto *context = navigatorKey.currentContext();
    if (!context || !context->navigator())
        return;
    context->navigator()->showBottomSheet(new AppExitCard);
    Q_EMIT exitCardShown();
}

#include "moc_dashboard_screen.cpp"
