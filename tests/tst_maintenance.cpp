/*
 * Drives the maintenance page through a real navigator and a fake backend: what it shows for a
 * given configuration, where its links lead, and how it is entered and left. The program's
 * registry is set up once against the fake server's address, while each test gets a fresh
 * navigator, an empty request log and an empty list of opened addresses. Most tests write the
 * configuration straight into the splash controller; those about entering or leaving also answer
 * the configuration request through a handler. Link clicks end in a recording handler, so no
 * outside program starts.
 */
#include "test_env.h"
#include "fake_backend.h"
#include "data/datasource/remote/dio/dio_client.h"

#include "app_context.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/navigator.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/maintenance/screens/maintenance_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/screens/splash_screen.h"
#include "helper/json_full.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include <QLabel>

using namespace std::chrono_literals;

namespace {

// Serves both to install the stubbed answer and to count the requests, so the two always speak of
// the same endpoint.
const QString kConfigPath = QStringLiteral("/api/v1/config");

// The sample configuration with maintenance on (1) or off (0) for this program.
Json configWithStatus(int status)
{
    // Starting from the full fixture keeps the record readable; just the maintenance members
    // differ. user_app is 1 for either status, so configWithStatus(0) ends maintenance through the
    // status alone, with this program still selected.
    Json config = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
    config["maintenance_mode"]["maintenance_status"] = status;
    config["maintenance_mode"]["selected_maintenance_system"]["user_app"] = 1;
    return config;
}

} // namespace

class MaintenanceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The order matters: the server has to run before its address is known, and the address
        // has to be synced to the settings file before the registry is set up from it.
        QVERIFY(m_backend.start());
        SettingsStore settings(SettingsStore::defaultPath());
        settings.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        settings.sync();
        QString error;
        // The leading :: picks the program's global init(); a bare init() would name this class's
        // own per-test slot. waitFor() runs the event loop until the coroutine is done.
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
    }

    void init()
    {
        // The key is emptied before it is attached again, so nothing can reach a navigator of an
        // earlier test through it.
        navigatorKey.reset();
        m_nav = new Navigator;
        m_nav->resize(800, 600);
        navigatorKey.attach().setNavigator(m_nav);
        // The backend outlives the single test, so old handlers would still answer and old
        // requests would still count in countTo().
        m_backend.removeHandlers();
        m_backend.clearRequests();
        // A stored flag outlives a test, so it is put to the same value each time.
        sl.get<SettingsStore>()->setBool(QString::fromLatin1(AppConstants::intro), false);
        // The interval is static, and one test sets it to 0 ms without restoring it; later tests
        // rely on this line for the normal interval.
        MaintenanceScreen::setRecheckInterval(MaintenanceScreen::defaultRecheckInterval);
        m_opened.clear();
        // Returning true reports the address as opened, which is the result the opener test
        // expects from UrlOpener::open() for an allowed address.
        UrlOpener::setHandler([this](const QUrl &url) {
            m_opened.append(url);
            return true;
        });
    }

    void cleanup()
    {
        UrlOpener::setHandler({});
        delete m_nav;
        navigatorKey.reset();
    }

    void showsWhatTheConfigurationOffers_data()
    {
        // messagesJson becomes the whole maintenance_messages object; the four flags say which
        // parts the page shows. In these rows the hint appears just where at least one link does.
        QTest::addColumn<QString>("messagesJson");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("phoneLink");
        QTest::addColumn<bool>("emailLink");

        // Qt Test calls initTestCase() before a data function, so these lookups happen after the
        // program is set up.
        const QString title = getTranslated("maintenance_title");
        const QString body = getTranslated("maintenance_body");
        QTest::newRow("nothing given") << R"({"business_number":0,"business_email":0})" << "+9647701234567"
                                       << title << body << false << false << false << false;
        // The empty title falls back to the translated one although the body is the shop's own:
        // each text is decided separately. This is the one row with a separator.
        QTest::newRow("empty title, own body, links, no texts of ours")
            << R"({"business_number":1,"business_email":1,"maintenance_message":"","message_body":"Back at 6"})"
            << "+9647701234567" << title << "Back at 6" << true << true << true << true;
        QTest::newRow("phone only, no own texts")
            << R"({"business_number":1,"business_email":0})" << "+9647701234567" << title << body << false << true
            << true << false;
        // The phone here is the four-letter text "null", not a JSON null, and it must count as no
        // number. With the mail address not asked for either, the hint goes too.
        QTest::newRow("own title, phone asked but none given")
            << R"({"business_number":1,"business_email":0,"maintenance_message":"Closed today"})"
            << "null" << "Closed today" << body << false << false << false << false;
        // Two spaces and a JSON null are both treated like an absent text.
        QTest::newRow("blank texts count as none")
            << R"({"business_number":0,"business_email":1,"maintenance_message":"  ","message_body":null})"
            << "+9647701234567" << title << body << false << true << false << true;
    }

    void showsWhatTheConfigurationOffers()
    {
        QFETCH(QString, messagesJson);
        QFETCH(QString, phone);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(bool, separator);
        QFETCH(bool, hint);
        QFETCH(bool, phoneLink);
        QFETCH(bool, emailLink);

        Json config = configWithStatus(1);
        // The object is replaced as a whole, so a member that a row leaves out is really absent
        // and not filled from the fixture.
        config["maintenance_mode"]["maintenance_messages"] = Json::parse(messagesJson.toStdString());
        config["company_phone"] = phone.toStdString();
        auto *splash = navigatorKey.currentContext()->read<SplashController>();
        splash->configModel = readRecord<ConfigModel>(config);
        QVERIFY(splash->configModel);

        auto *screen = new MaintenanceScreen;
        m_nav->push(screen, QStringLiteral("MaintenanceScreen"));
        QCOMPARE(screen->titleLabel()->text(), title);
        QCOMPARE(screen->bodyLabel()->text(), body);
        // isVisibleTo() tells whether the widget would show if the page did; isVisible() would
        // also need the window itself on screen.
        QCOMPARE(screen->separator()->isVisibleTo(screen), separator);
        QCOMPARE(screen->callHint()->isVisibleTo(screen), hint);
        QCOMPARE(screen->phoneLink()->isVisibleTo(screen), phoneLink);
        QCOMPARE(screen->emailLink()->isVisibleTo(screen), emailLink);
        // The controller points at the page once it is pushed; backIsRefused() checks the opposite
        // after a back.
        QCOMPARE(splash->maintenanceContext.data(), screen);
    }

    void linksOpenTelephoneAndMail()
    {
        Json config = configWithStatus(1);
        config["company_email"] = "support@qorvel.example?attach=/etc/passwd";
        auto *splash = navigatorKey.currentContext()->read<SplashController>();
        splash->configModel = readRecord<ConfigModel>(config);
        auto *screen = new MaintenanceScreen;
        m_nav->push(screen, QStringLiteral("MaintenanceScreen"));

        // click() emits at once, so m_opened fills in click order and needs no waiting: index 0 is
        // the telephone, 1 the mail.
        screen->phoneLink()->click();
        screen->emailLink()->click();
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(m_opened[0].scheme(), QStringLiteral("tel"));
        QCOMPARE(m_opened[0].path(), QStringLiteral("+9647701234567"));
        QCOMPARE(m_opened[1].scheme(), QStringLiteral("mailto"));
        // What the shop wrote stays the address: no query reaches the mail program.
        QVERIFY(!m_opened[1].hasQuery());
        // path() returns the decoded form, so an encoded question mark reads as "?" again; with
        // hasQuery() false, the whole text must sit in the path.
        QCOMPARE(m_opened[1].path(), QStringLiteral("support@qorvel.example?attach=/etc/passwd"));
    }

    void openerAllowsOnlyWebMailAndTelephone_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://shop.example/p/1" << true;
        QTest::newRow("http") << "http://shop.example" << true;
        QTest::newRow("mailto") << "mailto:a@b.example" << true;
        QTest::newRow("tel") << "tel:+9647701234567" << true;
        // An allowed scheme is not enough: a web address also needs a host, and the next row shows
        // that a telephone address needs a number.
        QTest::newRow("web without host") << "https:///x" << false;
        QTest::newRow("empty tel") << "tel:" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("other program") << "steam://run/1" << false;
        QTest::newRow("no scheme") << "shop.example" << false;
    }

    void openerAllowsOnlyWebMailAndTelephone()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(UrlOpener::open(QUrl(url)), allowed);
        // The handler must not see a refused address at all. init() runs before each data row, so
        // the count covers this row alone.
        QCOMPARE(m_opened.size(), allowed ? 1 : 0);
    }

    void backIsRefused()
    {
        auto *splash = navigatorKey.currentContext()->read<SplashController>();
        splash->configModel = readRecord<ConfigModel>(configWithStatus(1));
        // A page underneath gives the back step somewhere to go; without it, staying on the
        // maintenance page would prove nothing.
        m_nav->push(new QWidget, QStringLiteral("Below"));
        auto *screen = new MaintenanceScreen;
        m_nav->push(screen, QStringLiteral("MaintenanceScreen"));
        // True means the back step was consumed, yet the page on top is unchanged. The
        // controller's pointer is empty afterwards although the page still stands.
        QVERIFY(m_nav->handleBack());
        QCOMPARE(m_nav->topPage(), screen);
        QVERIFY(!splash->maintenanceContext);
    }

    void splashLeadsToMaintenance()
    {
        // The handler has to be in place before the splash page goes up, because that page fetches
        // the configuration.
        m_backend.onJson("GET", kConfigPath, configWithStatus(1));
        m_nav->push(new SplashScreen, QStringLiteral("SplashScreen"));
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("MaintenanceScreen"));
        QVERIFY(qobject_cast<MaintenanceScreen *>(m_nav->topPage()));
        // A depth of 1 shows that the splash page was replaced and does not lie underneath.
        QCOMPARE(m_nav->depth(), 1);
        // Nothing of the shop is loaded behind it.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/get-guest-id")), 0);
    }

    void foregroundChecksAtMostOncePerIntervalAndLeavesWhenOver()
    {
        m_backend.onJson("GET", kConfigPath, configWithStatus(1));
        auto *splash = navigatorKey.currentContext()->read<SplashController>();
        splash->configModel = readRecord<ConfigModel>(configWithStatus(1));
        auto *screen = new MaintenanceScreen;
        m_nav->push(screen, QStringLiteral("MaintenanceScreen"));
        QSignalSpy checked(screen, &MaintenanceScreen::recheckFinished);
        // Counts requests as they leave the client. The server's count can lag behind a request
        // just sent, so it alone could not show that a call sent nothing.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());

        // Still under maintenance: the page stays; focus changes in a row ask once.
        screen->onApplicationStateChanged(Qt::ApplicationActive);
        screen->onApplicationStateChanged(Qt::ApplicationInactive);
        screen->onApplicationStateChanged(Qt::ApplicationActive);
        // Two activations came before this point, yet one check finishes; the third activation
        // below falls within the default interval.
        QTRY_COMPARE(checked.count(), 1);
        screen->onApplicationStateChanged(Qt::ApplicationActive);
        // Within the interval no check starts: no request went out with that call.
        QCOMPARE(sent->countTo(kConfigPath), 1);
        QCOMPARE(m_backend.countTo(kConfigPath), 1);
        QCOMPARE(checked.first().first().toBool(), false);
        QCOMPARE(m_nav->topPage(), screen);

        // A failed read leaves the page too.
        MaintenanceScreen::setRecheckInterval(0ms);
        // Takes the place of the earlier answer for this path. With the interval at 0 ms the next
        // activation may check at once.
        m_backend.onJson("GET", kConfigPath, Json{{"message", "down"}}, 500);
        screen->onApplicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(checked.count(), 2);
        QCOMPARE(m_nav->topPage(), screen);

        // Over: a new dashboard as the only page.
        m_backend.onJson("GET", kConfigPath, configWithStatus(0));
        screen->onApplicationStateChanged(Qt::ApplicationActive);
        // Waits on the navigator and not on the page, since the page is no longer on the stack
        // once maintenance is over.
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        QCOMPARE(m_nav->depth(), 1);
        auto *dashboard = qobject_cast<DashBoardScreen *>(m_nav->topPage());
        QVERIFY(dashboard);
    }

    void leavesWhenMaintenanceNoLongerConcernsThisProgram()
    {
        // Still on for other programs of the shop, no longer for this one.
        Json config = configWithStatus(1);
        // The status stays 1 and just the selection drops to 0, so the page must weigh both before
        // it decides to stay.
        config["maintenance_mode"]["selected_maintenance_system"]["user_app"] = 0;
        m_backend.onJson("GET", kConfigPath, config);
        auto *splash = navigatorKey.currentContext()->read<SplashController>();
        splash->configModel = readRecord<ConfigModel>(configWithStatus(1));
        auto *screen = new MaintenanceScreen;
        m_nav->push(screen, QStringLiteral("MaintenanceScreen"));
        // The first activation of a new page checks at once, even with the default interval.
        screen->onApplicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
    }

private:
    FakeBackend m_backend;
    // Created in init() and deleted in cleanup(), so it is valid only while a test runs.
    Navigator *m_nav = nullptr;
    QList<QUrl> m_opened;
};

QORVEL_TEST_MAIN(MaintenanceTest)
#include "tst_maintenance.moc"
