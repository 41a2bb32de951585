/*
 * Runs the start as two overlapping chains that meet in continueWhenReady(). load() waits for the
 * configuration and passes each record through onConfig(); startPreload() then decides whether
 * loadHome() must fetch dashboard data first or navigation may go on at once. The chains report
 * through m_configReady and m_navigationReady, and m_navigated keeps later answers from leaving
 * the page twice. The coroutines can outlive the widget, so they hold a QPointer to it and test it
 * after waiting. The view is built separately and on demand, and the loading does not depend on
 * it.
 */
#include "features/splash/screens/splash_screen.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/toast_host.h"
#include "core/session/session.h"
#include "features/auth/auth_routes.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/maintenance/maintenance_routes.h"
#include "features/onboarding/onboarding_routes.h"
#include "common/basewidget/network_image_cache.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/widgets/brand_launch_poster.h"
#include "features/splash/widgets/desktop_launch_scene.h"
#include "helper/program_logging.h"
#include "helper/startup_milestones.h"
#include "helper/task_group.h"
#include "localization/language_constrants.h"
#include "push_notification/notification_destination.h"
#include "theme/controllers/theme_controller.h"
#include "helper/fire_and_forget.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Shared by all splash screens and read as each wait begins, so setLimits() changes only the waits
// that start after it.
SplashScreen::Limits g_limits;

// Drops the returned flag because load() learns the outcome from the callbacks, which fill
// m_config, and not from the task's result.
QCoro::Task<void> runInitConfig(SplashController *controller, SplashController::ConfigCallback onCached,
                                SplashController::ConfigCallback onFetched)
{
    const bool fetched = co_await controller->initConfig(std::move(onCached), std::move(onFetched));
    Q_UNUSED(fetched);
}

// Lets warmAvailableMedia() start a batch without waiting for it; loadHome() later waits for the
// same addresses under the warmUp limit.
QCoro::Task<void> startPrefetch(QStringList urls)
{
    const int ready = co_await NetworkImageCache::instance()->prefetch(std::move(urls), std::chrono::milliseconds(0));
    Q_UNUSED(ready);
}

// Captures nothing of the splash screen, so the load can go on after the page has been replaced.
// The predicate lets it see whether the run's root context still exists.
QCoro::Task<void> refreshDashboard()
{
    std::function<bool()> runGoesOn = [] { return navigatorKey.currentContext() != nullptr; };
    const bool loaded = co_await DashboardFeature::loadInitialData(std::move(runGoesOn));
    if (!loaded)
        qCDebug(qorvelStartup).noquote() << "Startup refresh: TimeoutException";
}
} // namespace

void SplashScreen::setLimits(Limits limits) { g_limits = limits; }

// The static is created at the first call, so the module can fill it before any screen exists.
// Until then both functions are empty, which is why callers test them before calling.
SplashScreen::FirstListsHook &SplashScreen::firstListsHook()
{
    static FirstListsHook hook;
    return hook;
}

SplashScreen::SplashScreen(std::optional<NotificationBody> body, QWidget *parent)
    : QWidget(parent), m_body(std::move(body))
{
    setObjectName(QStringLiteral("SplashScreen"));
    // Started before the first frame, which costs the UI thread more than anything
    // else here: the cached row is read on the cache's thread meanwhile. Nothing of the
    // load answers before the event loop runs.
    fireAndForget(load(), "Startup configuration");
}

// Builds the view first, so the pointer is valid even if the page was never shown.
QPushButton *SplashScreen::retryButton()
{
    buildView();
    return m_retry;
}

QLabel *SplashScreen::failureLabel()
{
    buildView();
    return m_failure;
}

QWidget *SplashScreen::brandName()
{
    buildView();
    return m_brandName;
}

void SplashScreen::showEvent(QShowEvent *event)
{
    buildView();
    QWidget::showEvent(event);
}

// m_poster doubles as the mark that the view exists, so repeated calls from showEvent() and the
// accessors build it once. State that load() set earlier is picked up by the updateView() call
// near the end.
void SplashScreen::buildView()
{
    if (m_poster)
        return;
    auto *stack = new QStackedLayout(this);
    // StackAll keeps the poster and the overlay visible together; the default mode would show just
    // one of them.
    stack->setStackingMode(QStackedLayout::StackAll);
    // The start-up's poster, when it offers one, is the same still: it moves in here.
    BrandLaunchPoster *poster = BrandLaunchPoster::takeOffered();
    if (poster) {
        poster->setParent(this);
        // setParent() hides a widget, so the poster taken over from the start-up has to be shown
        // again.
        poster->show();
    } else {
        poster = new BrandLaunchPoster(this);
    }
    m_poster = poster;
    // The label belongs to the poster's scene; this page only measures it and keeps toasts off it.
    m_brandName = poster->scene()->brandName();

    // The ring, or the failure text with its retry button in one row, sit in the band
    // between the brand name and the bottom edge, never over the name.
    auto *overlay = new QWidget(this);
    overlay->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(overlay);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    column->addStretch(1);
    m_ring = new SpinnerWidget(overlay, 28);
    m_ring->setColor(QColor(0xFFC9AE53));
    column->addWidget(m_ring, 0, Qt::AlignHCenter);
    m_failureRow = new QWidget(overlay);
    m_failureRow->setObjectName(QStringLiteral("splashFailure"));
    auto *row = new QHBoxLayout(m_failureRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    m_failure = new QLabel(m_failureRow);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setStyleSheet(QStringLiteral("color: white; font-size: 15px;"));
    row->addWidget(m_failure, 0, Qt::AlignVCenter);
    m_retry = new QPushButton(m_failureRow);
    m_retry->setObjectName(QStringLiteral("splashRetry"));
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setStyleSheet(QStringLiteral("QPushButton#splashRetry { background: #C9AE53; color: #0D5670;"
                                          " border: none; border-radius: 18px; padding: 8px 22px;"
                                          " font-weight: 600; }"));
    row->addWidget(m_retry, 0, Qt::AlignVCenter);
    column->addWidget(m_failureRow, 0, Qt::AlignHCenter);
    // The start-up's failure toast says the same as the row: it must hide neither the
    // retry button nor the brand name.
    keepClearOfToasts(m_failureRow);
    keepClearOfToasts(m_brandName);
    m_bottomSpace = new QSpacerItem(0, 36, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(m_bottomSpace);
    // A click while a load is running has no effect, because load() returns at once when m_loading
    // is set.
    connect(m_retry, &QPushButton::clicked, this, [this] { fireAndForget(load(), "Startup configuration"); });

    stack->addWidget(overlay);
    stack->addWidget(m_poster);
    // The overlay must lie above the poster, or the ring and the retry button would be covered.
    overlay->raise();
    updateView();
    // Built while being shown: no resize follows to place the row, so it is placed once
    // the new layouts have run.
    QTimer::singleShot(0, this, [self = QPointer<SplashScreen>(this)] {
        if (self)
            self->placeBelowBrandName();
    });
}

// Brings the ring, the failure row and their texts in line with the flags. The ring and the row
// exclude each other, and both disappear once navigation has begun. Before the view is built this
// does nothing, which lets the constructor's load() call it early.
void SplashScreen::updateView()
{
    if (!m_poster)
        return;
    const bool showing = !m_navigated;
    m_ring->setVisible(showing && !m_loadFailed);
    m_failureRow->setVisible(showing && m_loadFailed);
    m_failure->setText(getTranslated("no_internet_connection"));
    const QString retry = getTranslated("RETRY");
    m_retry->setText(QStringLiteral("⟳  ") + (retry.isEmpty() ? QStringLiteral("Retry") : retry));
    placeBelowBrandName();
}

// Centres the ring or the failure row in the band under the brand name by setting the height of
// the spacer below it. With a page 800 high, a name ending at 600 and content 40 high, the band is
// 200 and the spacer (200 - 40) / 2 = 80.
void SplashScreen::placeBelowBrandName()
{
    if (!m_brandName || !layout())
        return;
    // The brand name's bottom edge in this page; the band below it is what is left.
    const int nameBottom = m_brandName->mapTo(this, QPoint(0, m_brandName->height())).y();
    const int band = std::max(0, height() - nameBottom);
    // The taller of the two is used, so switching from the ring to the failure row does not call
    // for another spacer height.
    const int content = std::max(m_ring->sizeHint().height(), m_failureRow->sizeHint().height());
    // At least 8 pixels stay free at the bottom: a band of 50 with content of 40 would give 5 and
    // is raised to 8.
    const int below = std::max(8, (band - content) / 2);
    if (m_bottomSpace->sizeHint().height() == below)
        return;
    m_bottomSpace->changeSize(0, below, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A layout does not notice changeSize() on its spacer by itself; without this the old position
    // would stay.
    m_ring->parentWidget()->layout()->invalidate();
}

void SplashScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The poster places its name during the same resize: measure after it.
    QTimer::singleShot(0, this, [self = QPointer<SplashScreen>(this)] {
        if (self)
            self->placeBelowBrandName();
    });
}

void SplashScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        updateView();
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0xFF041C29));
}

// A logged-in user never gets the introduction, and neither does a start whose stored setting is
// absent.
bool SplashScreen::showIntro() const
{
    auto *context = navigatorKey.currentContext();
    if (!context || context->read<Session>()->isLoggedIn())
        return false;
    return context->read<SplashController>()->showIntro().value_or(false);
}

bool SplashScreen::maintenanceActive() const
{
    return m_config && SplashController::maintenanceApplies(*m_config);
}

// Takes both the cached and the fetched record; the later one replaces the earlier, so the choice
// of page follows the newest. After navigation a late answer is ignored.
void SplashScreen::onConfig(const ConfigModel &config, bool fetched)
{
    if (m_navigated)
        return;
    m_config = config;
    StartupMilestones::instance().reach(fetched ? StartupMilestones::configFetched
                                                : StartupMilestones::configFromCache);
    // A cached record starts the preload early but does not allow navigation alone.
    if (fetched)
        m_configReady = true;
    startPreload();
}

QCoro::Task<void> SplashScreen::load()
{
    // One load at a time: the constructor and the retry button both start it.
    if (m_loading)
        co_return;
    // Taken before the first suspension, since the page may be destroyed while the coroutine
    // waits.
    QPointer<SplashScreen> self(this);
    m_loading = true;
    m_loadFailed = false;
    updateView();

    auto *context = navigatorKey.currentContext();
    if (!context)
        co_return;
    SplashController *splash = context->read<SplashController>();
    splash->initSharedPrefData();

    SplashController::ConfigCallback onCached = [self](const ConfigModel &config) {
        if (self)
            self->onConfig(config, false);
    };
    SplashController::ConfigCallback onFetched = [self](const ConfigModel &config) {
        if (self)
            self->onConfig(config, true);
    };
    // The limit ends the waiting, not the load: a late answer still reaches onFetched.
    QPointer<TaskGroup> group = new TaskGroup(splash, "Startup configuration");
    group->add(runInitConfig(splash, onCached, onFetched));
    const bool inTime = co_await group->wait(g_limits.config);
    // The group goes with the controllers when the program closes.
    if (!group)
        co_return;
    // The group may still hold a request that outlasted the limit, so it is left to delete itself
    // when that ends.
    group->deleteWhenFinished();
    if (!inTime)
        qCDebug(qorvelStartup).noquote() << "Startup configuration: TimeoutException";
    if (!self || m_navigated)
        co_return;
    m_loading = false;
    // A cached record is enough from here on: if the fetch failed or ran out of time, the start
    // goes ahead with it. The failure row appears only when there is no record at all.
    m_configReady = m_config.has_value();
    if (m_config) {
        startPreload();
    } else {
        m_loadFailed = true;
        updateView();
    }
}

// Can run several times, for the cached record, the fetched one and the end of the wait.
// Maintenance, the introduction and a logged-in user's notification need no home data, so they are
// ready at once; otherwise the home load decides.
void SplashScreen::startPreload()
{
    if (!m_config)
        return;
    auto *context = navigatorKey.currentContext();
    const bool loggedIn = context && context->read<Session>()->isLoggedIn();
    if (maintenanceActive()) {
        m_navigationReady = true;
    } else if (!showIntro() && (!m_body || !loggedIn)) {
        // The home load starts once per screen. Later calls leave m_navigationReady to it, so a
        // fetched record cannot cut a running preload short unless it changes the branch.
        if (!m_homeLoad) {
            m_homeLoad = true;
            // An earlier record may have set this to true, for example a cached one under
            // maintenance that the fetched one lifts. It must be false again before
            // continueWhenReady() runs below.
            m_navigationReady = false;
            fireAndForget(loadHome(), "Startup preloading");
        }
    } else {
        m_navigationReady = true;
    }
    continueWhenReady();
}

QCoro::Task<void> SplashScreen::loadHome()
{
    QPointer<SplashScreen> self(this);
    auto *context = navigatorKey.currentContext();
    if (context) {
        Session *auth = context->read<Session>();
        // The guest id comes before the dashboard's requests, and only for a logged-out session
        // whose id is "1".
        if (!auth->isLoggedIn() && auth->guestId() == QLatin1String("1")) {
            QPointer<TaskGroup> guest = new TaskGroup(auth, "Guest id");
            guest->add(AuthFeature::fetchGuestId());
            const bool inTime = co_await guest->wait(g_limits.guestId);
            if (!guest)
                co_return;
            guest->deleteWhenFinished();
            if (!inTime) {
                // Without a guest id the dashboard runs its own start-up load.
                qCDebug(qorvelStartup).noquote() << "Startup preloading: TimeoutException";
                if (self) {
                    // m_homeLoadStarted is still false on this path, and DashBoardArgs carries
                    // that to the dashboard.
                    m_navigationReady = true;
                    continueWhenReady();
                }
                co_return;
            }
        }
    }
    if (!self)
        co_return;
    m_homeLoadStarted = true;
    // The first pictures of the lists are fetched as soon as the lists arrive.
    QList<QMetaObject::Connection> listeners;
    const QList<ChangeNotifier *> notifiers =
        firstListsHook().notifiers ? firstListsHook().notifiers() : QList<ChangeNotifier *>();
    for (ChangeNotifier *notifier : notifiers) {
        if (notifier)
            listeners << connect(notifier, &ChangeNotifier::changed, this, [this] { warmAvailableMedia(); });
    }
    // Called on each way out after the listeners are connected, so that list changes no longer
    // start picture fetches once this load is over.
    const auto stopListening = [&listeners] {
        for (const QMetaObject::Connection &listener : std::as_const(listeners))
            disconnect(listener);
    };
    // Owned by the application and not by this page, so the refresh survives the page's
    // replacement.
    QPointer<TaskGroup> home = new TaskGroup(qApp, "Startup refresh");
    // Set before the lists are first examined, because warmAvailableMedia() may find them complete
    // and release the wait through this pointer.
    m_homeWait = home;
    home->add(refreshDashboard());
    // The wait ends with the load or, earlier, once the lists of the first pictures are in.
    warmAvailableMedia();
    const bool inTime = co_await home->wait(g_limits.homeLoad);
    if (!home || !self) {
        stopListening();
        co_return;
    }
    home->deleteWhenFinished();
    if (!inTime)
        qCDebug(qorvelStartup).noquote() << "Startup preloading: TimeoutException";
    warmAvailableMedia();
    // Waits for every address gathered so far, including those already being fetched, but no
    // longer than warmUp; slow pictures do not hold the start back further.
    const int ready = co_await NetworkImageCache::instance()->prefetch(m_warmUrls, g_limits.warmUp);
    Q_UNUSED(ready);
    if (!self)
        co_return;
    stopListening();
    m_navigationReady = true;
    continueWhenReady();
}

// Runs at every list change, so it must cope with partly filled lists. m_warmUrls remembers all
// addresses seen, while `fresh` holds those new in this call; a picture shared by two lists is
// therefore requested once.
void SplashScreen::warmAvailableMedia()
{
    auto *context = navigatorKey.currentContext();
    if (!context)
        return;
    QStringList fresh;
    const auto keep = [this, &fresh](const std::optional<ImageFullUrl> &image) {
        const QString url = image ? image->pathOrEmpty() : QString();
        if (!url.isEmpty() && !m_warmUrls.contains(url)) {
            m_warmUrls << url;
            fresh << url;
        }
    };
    const auto keepProducts = [&keep](const std::vector<Product> *list) {
        if (!list)
            return;
        // Shorter lists are taken whole: two products give min(4, 2) = 2. Together the limits
        // allow at most 3 + 8 + 3 * 4 = 23 pictures.
        for (size_t i = 0; i < std::min(kWarmedPerList, list->size()); ++i)
            keep((*list)[i].thumbnail_full_url);
    };
    const FirstLists lists = firstListsHook().lists ? firstListsHook().lists() : FirstLists();
    if (lists.mainBanners) {
        for (size_t i = 0; i < std::min(kWarmedBanners, lists.mainBanners->size()); ++i)
            keep((*lists.mainBanners)[i].photoFullUrl);
    }
    if (lists.categories) {
        const std::vector<CategoryModel> &list = *lists.categories;
        for (size_t i = 0; i < std::min(kWarmedCategoryIcons, list.size()); ++i)
            keep(list[i].icon);
    }
    keepProducts(lists.flashDealProducts);
    keepProducts(lists.featuredProducts);
    keepProducts(lists.latestProducts);
    if (!fresh.isEmpty())
        fireAndForget(startPrefetch(fresh), "Startup preloading");

    // Every list of the first screen is in: the home load need not be waited for any more.
    if (!m_firstMediaReady && lists.mainBanners && lists.categories && !lists.categories->empty()
        && lists.featuredProducts && lists.latestProducts && lists.flashDealIn) {
        // Set once, so later list changes do not release the wait again.
        m_firstMediaReady = true;
        if (m_homeWait)
            m_homeWait->release();
    }
}

// Called whenever one of the two conditions may have changed, in any order; the call that finds
// both true navigates. Without a navigator nothing is marked, so a later call can still succeed.
void SplashScreen::continueWhenReady()
{
    if (m_navigated || !m_configReady || !m_navigationReady)
        return;
    auto *context = navigatorKey.currentContext();
    if (!context || !context->navigator())
        return;
    // Set before the push, so that anything the navigation triggers finds the page already left.
    m_navigated = true;
    updateView();

    Navigator *navigator = context->navigator();
    QString route;
    // The order is the priority: maintenance beats everything, then a logged-in user's
    // notification, then the introduction for a logged-out one. A notification without a
    // destination falls through to the dashboard.
    if (maintenanceActive()) {
        route = MaintenanceRoutes::maintenance;
        navigator->pushReplacementNamed(route);
    } else if (context->read<Session>()->isLoggedIn() && NotificationDestination::of(m_body)) {
        const NotificationDestination target = *NotificationDestination::of(m_body);
        route = target.screen;
        navigator->pushReplacement(target.createPage(), route);
    } else if (!context->read<Session>()->isLoggedIn() && showIntro()) {
        route = OnBoardingRoutes::onBoarding;
        navigator->pushReplacementNamed(
            route, OnBoardingArgs{QColor::fromRgba(0xFFF1F1F1), context->read<ThemeController>()->theme().primaryColor});
    } else {
        route = DashboardRoutes::dashboard;
        // The flag tells the dashboard whether loadHome() got as far as starting its data.
        navigator->pushReplacementNamed(route, DashBoardArgs{m_homeLoadStarted});
        StartupMilestones::instance().reachOnFirstPaint(navigator->topPage(), StartupMilestones::dashboardShown);
    }
    Q_EMIT navigatedTo(route);
}

#include "moc_splash_screen.cpp"
