/*
 * Drives a real splash screen against a local fake HTTP server and checks where it navigates and
 * what it has requested by then. A case first shapes the stored settings, the time limits and the
 * server's answers, then pushes a SplashScreen on a fresh Navigator and lets the event loop run
 * until the top route or the splash's own state is as expected. The server's request log serves as
 * evidence of which preloads and picture fetches took place. Server, settings store and cache
 * database outlive the single case, so what one case leaves in the cache is there for the next.
 */
#include "test_env.h"
#include "fake_backend.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/screens/splash_screen.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "common/basewidget/network_image_cache.h"
#include "sample_catalogue.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

using namespace std::chrono_literals;

namespace {
// Encodes a 4 by 4 image in memory, so that picture handlers can answer with bytes that really
// decode as a PNG. The buffer writes straight into png, which therefore has to be declared before
// it and outlive it.
QByteArray tinyPng()
{
    QImage dot(4, 4, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    return png;
}
} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here: the cases
// with a slow or absent server need the configuration that earlier ones left in the cache, and the
// cases that wipe the database come last. A new case that clears the cache belongs after those
// that read it.
class SplashFlowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, and its order is fixed: the server must be up before its address is known, and
    // the address must be written and synced to the default settings path before the application's
    // start-up code runs.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_port = m_backend.port();
        SettingsStore settings(SettingsStore::defaultPath());
        settings.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        settings.sync();
        QString error;
        // The leading :: is needed, because inside this class a plain init would name the per-case
        // slot below. waitFor keeps the event loop turning until the coroutine has finished, so
        // the slot can stay an ordinary function.
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
        DashBoardScreen::setExitDelay(10ms);
    }

    // Runs before each case and puts back what a case may have changed: a stopped server, its
    // handlers and request log, the two settings and the splash limits. The cache database is
    // deliberately absent from that list. The server's address was stored once in initTestCase(),
    // so the cases count on restart() coming back at the same one.
    void init()
    {
        navigatorKey.reset();
        m_nav = new Navigator;
        m_nav->resize(800, 600);
        navigatorKey.attach().setNavigator(m_nav);
        QVERIFY(m_backend.restart());
        m_backend.removeHandlers();
        m_backend.clearRequests();
        auto settings = sl.get<SettingsStore>();
        // A stored false means the introduction is over, which sends the splash to the dashboard;
        // a missing key counts as a first run. Removing the guest id makes the next splash ask the
        // server for one.
        settings->setBool(QString::fromLatin1(AppConstants::intro), false);
        settings->remove(QString::fromLatin1(AppConstants::guestId));
        // The limits are static and would otherwise carry over from the case before; an empty
        // value brings back the defaults.
        SplashScreen::setLimits({});
    }

    // The navigator has no parent, so it is deleted by hand. m_nav is not cleared, which holds as
    // long as init() assigns a new one before anything uses it again.
    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    void firstRunGuestSeesOnboarding()
    {
        // The key has to go altogether, since init() has just stored false under it.
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::intro));
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        // The QTRY macros check, let events run and check again until the time is up. A plain
        // comparison would run before any network answer could be handled.
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("OnBoardingScreen"));
        // No preload for the introduction: no guest id asked yet.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 0);
    }

    void guestFetchesIdThenDashboardExactlyOnce()
    {
        auto *splash = new SplashScreen;
        QPointer<SplashScreen> gone(splash);
        // The spy is attached before the push, so that a navigation started by the push itself is
        // counted too.
        QSignalSpy navigated(splash, &SplashScreen::navigatedTo);
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 1);
        // init() removed any stored id, so this value can only have come during this run.
        QCOMPARE(sl.get<SettingsStore>()->getString(QString::fromLatin1(AppConstants::guestId)), QStringLiteral("4711"));
        auto *dashboard = qobject_cast<DashBoardScreen *>(m_nav->topPage());
        QVERIFY(dashboard);
        // Checked with no wait of its own: the home data has to be in by the time the dashboard is
        // the top route.
        QVERIFY(dashboard->homeDataLoaded());
        // Once the splash is gone nothing of it is left to navigate a second time.
        QTRY_VERIFY(gone.isNull());
        QCOMPARE(navigated.count(), 1);
        // A depth of 1 shows that the dashboard took the splash's place and was not stacked on it.
        QCOMPARE(m_nav->depth(), 1);
    }

    // Before the dashboard opens, the first four pictures of the featured and the latest
    // lists are fetched, and no others.
    void warmsTheFirstPicturesOfTheLists()
    {
        allowSlowWarmUp();
        SampleCatalogue::servePictures(m_backend);
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/featured"),
                         SampleCatalogue::productPage(QStringLiteral("en"), 1, 10));
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/new-arrival"),
                         SampleCatalogue::productPage(QStringLiteral("en"), 2, 10));
        // A picture still on disk from an earlier case could be served without a request and would
        // then be missing from the log read below.
        NetworkImageCache::instance()->clearDisk();
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        QStringList pictures;
        for (const RecordedRequest &request : m_backend.requests())
            if (request.path.startsWith(QLatin1String("/storage/")))
                pictures << request.path.section(QLatin1Char('/'), -1);
        // Parallel fetches arrive in no fixed order, so the names are sorted before the
        // comparison. Duplicates stay in: a picture fetched twice fails this case.
        pictures.sort();
        // Four names from page 1 and four from page 2 make eight, out of the twenty products
        // offered.
        QCOMPARE(pictures, (QStringList{"barq-x1-wireless-headphones-e302d5.png",
                                        "classic-oxford-shirt-453d70.png", "everyday-cotton-t-shirt-b430d2.png",
                                        "falak-air-14-laptop-16-gb-ram-512-gb-ssd-full-hd-display-wit-896fe8.png",
                                        "linen-summer-shirt-7cb721.png", "qamar-q12-smartphone-1a7c86.png",
                                        "qamar-q9-smartphone-0dc3bf.png", "qamar-tab-11-tablet-51f637.png"}));
    }

    // The first eight category icons are fetched with them, and no others.
    void warmsTheFirstCategoryIcons()
    {
        allowSlowWarmUp();
        const QByteArray png = tinyPng();
        // The handler stays registered after this slot returns, until the next init() removes it.
        // It therefore captures the bytes by value; a reference to the local would dangle.
        m_backend.on("GET", QStringLiteral("/storage/category/*"),
                     [png](const RecordedRequest &) { return FakeResponse::text(png, 200, "image/png"); });
        Json tree = Json::array();
        // Ten categories are offered for eight expected fetches, so icons 9 and 10 show that the
        // warm-up stops where it should.
        for (int id = 1; id <= 10; ++id) {
            const std::string url = m_backend.baseUrl().toStdString() + "/storage/category/icon-" + std::to_string(id) + ".png";
            tree.push_back({{"id", id}, {"name", "C" + std::to_string(id)}, {"childes", Json::array()},
                            {"icon_full_url", {{"key", "icon"}, {"path", url}, {"status", 200}}}});
        }
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories"), tree);
        NetworkImageCache::instance()->clearDisk();
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        QStringList icons;
        for (const RecordedRequest &request : m_backend.requests())
            if (request.path.startsWith(QLatin1String("/storage/category/")))
                icons << request.path.section(QLatin1Char('/'), -1);
        // Which pictures, not how often: a busy machine may fetch one twice (the
        // picture cache's own affair).
        icons.removeDuplicates();
        // The sort is by text, not by number: a wrongly fetched icon-10.png would land between
        // icon-1.png and icon-2.png.
        icons.sort();
        QCOMPARE(icons, (QStringList{"icon-1.png", "icon-2.png", "icon-3.png", "icon-4.png", "icon-5.png",
                                     "icon-6.png", "icon-7.png", "icon-8.png"}));
    }

    // The first three main banners and the first four products of the flash deal are
    // fetched too; banners of other kinds are not.
    void warmsTheFirstBannersAndDealProducts()
    {
        allowSlowWarmUp();
        const QByteArray png = tinyPng();
        m_backend.on("GET", QStringLiteral("/storage/warm/*"),
                     [png](const RecordedRequest &) { return FakeResponse::text(png, 200, "image/png"); });
        // Builds the picture record that banners and products share. The name becomes the last
        // part of the path, which is what the log is later reduced to.
        const auto picture = [this](const std::string &name) {
            return Json{{"key", name}, {"path", m_backend.baseUrl().toStdString() + "/storage/warm/" + name}, {"status", 200}};
        };
        Json banners = Json::array();
        // Five main banners against three expected, and six deal products below against four,
        // leave some over on each side to prove the cut. The footer banner proves the choice by
        // kind.
        for (int i = 1; i <= 5; ++i)
            banners.push_back({{"id", i}, {"banner_type", "Main Banner"}, {"photo_full_url", picture("main-" + std::to_string(i) + ".png")}});
        banners.push_back({{"id", 9}, {"banner_type", "Footer Banner"}, {"photo_full_url", picture("footer.png")}});
        m_backend.onJson("GET", QStringLiteral("/api/v1/banners"), banners);
        // The end date is the day of the run, and the deal must still count as running, because
        // its pictures are expected. Its id 3 is also the last part of the products path answered
        // below.
        m_backend.onJson("GET", QStringLiteral("/api/v1/flash-deals"),
                         Json{{"id", 3}, {"end_date", QDate::currentDate().toString(Qt::ISODate).toStdString()}});
        Json products = Json::array();
        for (int i = 1; i <= 6; ++i)
            products.push_back({{"id", i}, {"name", "P"}, {"thumbnail_full_url", picture("deal-" + std::to_string(i) + ".png")}});
        m_backend.onJson("GET", QStringLiteral("/api/v1/flash-deals/products/3"), products);
        NetworkImageCache::instance()->clearDisk();
        // What was fetched when the dashboard came: its own views fetch what they show
        // afterwards (the footer banner, a deal card further on).
        QStringList pictures;
        bool dashboard = false;
        // Connected before the push, and run inside the signal itself, so the log is read at the
        // moment the dashboard arrives. Polling for the route would look a little later, when the
        // dashboard's own fetches could already be in the log.
        connect(m_nav, &Navigator::topChanged, this, [&] {
            // Takes the first arrival of the dashboard and ignores later changes of the top page,
            // which would add the same names again.
            if (dashboard || m_nav->topRouteName() != QLatin1String("DashBoardScreen"))
                return;
            dashboard = true;
            for (const RecordedRequest &request : m_backend.requests())
                if (request.path.startsWith(QLatin1String("/storage/warm/")))
                    pictures << request.path.section(QLatin1Char('/'), -1);
        });
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_VERIFY(dashboard);
        pictures.removeDuplicates();
        pictures.sort();
        QCOMPARE(pictures, (QStringList{"deal-1.png", "deal-2.png", "deal-3.png", "deal-4.png", "main-1.png",
                                        "main-2.png", "main-3.png"}));
    }

    // Once every list of the first screen is in, the splash stops waiting for the rest of
    // the home load (here the flash deal's products, held back far longer than the wait).
    void listsInEndTheWaitForTheHomeLoad()
    {
        // The times are chosen so that one cause remains: navigation must come within 20 s, while
        // the held products need 40 s and both limits 60 s. A splash that waited for the products
        // or for a limit would miss the 20 s.
        SplashScreen::Limits limits;
        limits.homeLoad = 60s;
        SplashScreen::setLimits(limits);
        DashboardStartup::setStageOneLimit(60s);
        // The stage-one limit is static and init() does not touch it. The guard puts 8 s back even
        // when a failed check leaves the slot early.
        const auto restore = qScopeGuard([] { DashboardStartup::setStageOneLimit(8s); });
        m_backend.onJson("GET", QStringLiteral("/api/v1/banners"), Json::array());
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/featured"),
                         SampleCatalogue::productPage(QStringLiteral("en"), 1, 10));
        m_backend.onJson("GET", QStringLiteral("/api/v1/products/new-arrival"),
                         SampleCatalogue::productPage(QStringLiteral("en"), 2, 10));
        m_backend.onJson("GET", QStringLiteral("/api/v1/flash-deals"), Json{{"id", 3}, {"end_date", "2030-01-01"}});
        m_backend.on("GET", QStringLiteral("/api/v1/flash-deals/products/3"), [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json::array());
            held.delayMs = 40000;
            return held;
        });
        auto *splash = new SplashScreen;
        QSignalSpy navigated(splash, &SplashScreen::navigatedTo);
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(navigated.count() == 1, 20000);
        // The first argument of the first emission is the name of the route navigated to.
        QCOMPARE(navigated.first().first().toString(), QStringLiteral("DashBoardScreen"));
    }

    void cachedConfigWaitsForTheFetch()
    {
        // The previous cases left the configuration in the cache; now the fetch is slow
        // (its answer is kept back until the checks below).
        m_backend.on("GET", QStringLiteral("/api/v1/config"), [](const RecordedRequest &) {
            FakeResponse r;
            r.body = FakeBackend::fixture(QStringLiteral("api/v1/config.json"));
            r.held = true;
            return r;
        });
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        // The cached record starts the preload (the guest id) before the fetch answers.
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 1);
        // The guest id may be asked for before the configuration request has reached the server.
        // Waiting for one held answer makes sure that releaseHeld() below has something to
        // release.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // The splash pointer may be used here because the held answer keeps the splash from
        // navigating; after the release it may be gone at any time.
        QVERIFY(!splash->navigated());
        QVERIFY(!splash->configReady());
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
    }

    // Relies on the answers that earlier cases left in the cache, and stops the server before the
    // splash is made.
    void offlineWithCacheReachesDashboard()
    {
        m_backend.stop();
        // Drops connections kept open from earlier requests, so that the splash has to connect
        // anew and meets the stopped server.
        HttpTransport::networkManager()->clearConnectionCache();
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"), 10000);
    }

    void lateConfigMovesTheRetryViewOn()
    {
        // A short limit and an answer that comes after it.
        SplashScreen::setLimits({50ms, 8000ms, 12000ms});
        m_backend.on("GET", QStringLiteral("/api/v1/config"), [](const RecordedRequest &) {
            FakeResponse r;
            r.body = FakeBackend::fixture(QStringLiteral("api/v1/config.json"));
            r.delayMs = 400;
            return r;
        });
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        // With a cache the splash goes on after the limit; the flag settles from the cached record.
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"), 10000);
    }

    void noNetworkNoCacheShowsRetryThenRecovers()
    {
        // With the stored records and the server both gone, the splash has no source left for its
        // configuration, which is what brings up the retry view.
        resetDatabaseForTests();
        QFile::remove(AppDatabase::defaultFilePath());
        m_backend.stop();
        HttpTransport::networkManager()->clearConnectionCache();
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(splash->loadFailed(), 10000);
        // The navigator is never shown in this case, so isVisible() would be false for anything in
        // it. isVisibleTo() asks whether the button would show if the splash did.
        QVERIFY(splash->retryButton()->isVisibleTo(splash));
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("SplashScreen"));

        // The server has to be back before the click. The same splash then carries on to the
        // dashboard; no new one is pushed.
        QVERIFY(m_backend.restart());
        splash->retryButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"), 10000);
    }

    void retryViewKeepsClearOfTheBrandName_data()
    {
        QTest::addColumn<QSize>("size");
        // The window opens before the splash screen comes, or only after its load has
        // failed (as the program's window opens late on a start with nothing stored).
        QTest::addColumn<bool>("openFirst");
        QTest::newRow("phone") << QSize(400, 860) << true;
        QTest::newRow("tablet") << QSize(800, 1000) << true;
        QTest::newRow("desktop") << QSize(1280, 800) << true;
        QTest::newRow("phone, opened on it") << QSize(400, 860) << false;
        QTest::newRow("desktop, opened on it") << QSize(1280, 800) << false;
    }

    void retryViewKeepsClearOfTheBrandName()
    {
        QFETCH(QSize, size);
        QFETCH(bool, openFirst);
        resetDatabaseForTests();
        QFile::remove(AppDatabase::defaultFilePath());
        m_backend.stop();
        HttpTransport::networkManager()->clearConnectionCache();
        m_nav->hide();
        m_nav->resize(size);
        if (openFirst)
            m_nav->show();
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(splash->loadFailed(), 10000);
        if (!openFirst) {
            // While the window is hidden the load can fail without any view having been built.
            // Showing the window afterwards must then lay out the failed state directly.
            QVERIFY(!splash->viewBuilt());
            m_nav->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(m_nav));
        // The widgets need not share a parent, so each rectangle is mapped to the splash's
        // coordinates before any two are compared.
        const auto rectIn = [splash](const QWidget *w) { return QRect(w->mapTo(splash, QPoint(0, 0)), w->size()); };
        const QRect name = rectIn(splash->brandName());
        // The layout may still be settling after the window is exposed, so this check is repeated.
        // The button is then checked once, against the same brand name rectangle.
        QTRY_VERIFY(!rectIn(splash->failureLabel()).intersects(name));
        QVERIFY(!rectIn(splash->retryButton()).intersects(name));
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. A name at 100
        // with height 40 ends at 139, so a label starting at 140 passes and one at 139 does not.
        QTRY_VERIFY(rectIn(splash->failureLabel()).top() > name.bottom());
        QVERIFY(splash->rect().contains(rectIn(splash->retryButton())));
        QVERIFY(splash->rect().contains(rectIn(splash->failureLabel())));
        QVERIFY(m_backend.restart());
    }

private:
    // Which pictures are fetched, not how fast: a busy machine must not run out the
    // warm-up's time before all of them have come.
    static void allowSlowWarmUp()
    {
        // Starts from default limits and replaces the whole set, so a limit that a case set
        // earlier is lost. Call it before the splash is made; the next init() undoes it.
        SplashScreen::Limits limits;
        limits.warmUp = std::chrono::seconds(60);
        SplashScreen::setLimits(limits);
    }

    FakeBackend m_backend;
    quint16 m_port = 0;
    // Made by init() and deleted by cleanup(), so it is valid inside a case and not between two.
    Navigator *m_nav = nullptr;
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QORVEL_TEST_MAIN(SplashFlowTest)
#include "tst_splash_flow.moc"
