#include "test_env.h"
#include "fake_backend.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/screens/splash_screen.h"
#include "utill/app_constants.h"
#include "data/datasource/remote/dio/http_transport.h"

#include <QPointer>
#include <QPushButton>

using namespace std::chrono_literals;

class SplashFlowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_port = m_backend.port();
        SettingsStore settings(SettingsStore::defaultPath());
        settings.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        settings.sync();
        QString error;
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
        DashBoardScreen::setExitDelay(10ms);
    }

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
        settings->setBool(QString::fromLatin1(AppConstants::intro), false);
        settings->remove(QString::fromLatin1(AppConstants::guestId));
        SplashScreen::setLimits({});
    }

    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    void firstRunGuestSeesOnboarding()
    {
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::intro));
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("OnBoardingScreen"));
        // No preload for the introduction: no guest id asked yet.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 0);
    }

    void guestFetchesIdThenDashboardExactlyOnce()
    {
        auto *splash = new SplashScreen;
        QPointer<SplashScreen> gone(splash);
        QSignalSpy navigated(splash, &SplashScreen::navigatedTo);
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 1);
        QCOMPARE(sl.get<SettingsStore>()->getString(QString::fromLatin1(AppConstants::guestId)), QStringLiteral("4711"));
        auto *dashboard = qobject_cast<DashBoardScreen *>(m_nav->topPage());
        QVERIFY(dashboard);
        QVERIFY(dashboard->homeDataLoaded());
        // Once the splash is gone nothing of it is left to navigate a second time.
        QTRY_VERIFY(gone.isNull());
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(m_nav->depth(), 1);
    }

    void cachedConfigWaitsForTheFetch()
    {
        // The previous cases left the configuration in the cache; now the fetch is slow.
        m_backend.on("GET", QStringLiteral("/api/v1/config"), [](const RecordedRequest &) {
            FakeResponse r;
            r.body = FakeBackend::fixture(QStringLiteral("api/v1/config.json"));
            r.delayMs = 300;
            return r;
        });
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        // The cached record starts the preload (the guest id) before the fetch answers.
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 1);
        QVERIFY(!splash->navigated());
        QVERIFY(!splash->configReady());
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
    }

    void offlineWithCacheReachesDashboard()
    {
        m_backend.stop();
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
        resetDatabaseForTests();
        QFile::remove(AppDatabase::defaultFilePath());
        m_backend.stop();
        HttpTransport::networkManager()->clearConnectionCache();
        auto *splash = new SplashScreen;
        m_nav->push(splash, QStringLiteral("SplashScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(splash->loadFailed(), 10000);
        QVERIFY(splash->retryButton()->isVisibleTo(splash));
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("SplashScreen"));

        QVERIFY(m_backend.restart());
        splash->retryButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"), 10000);
    }

private:
    FakeBackend m_backend;
    quint16 m_port = 0;
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(SplashFlowTest)
#include "tst_splash_flow.moc"
