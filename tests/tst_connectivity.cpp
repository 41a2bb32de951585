/*
 * Drives NetworkInfo and checks which offline and online notices reach the snack bars.
 * initTestCase starts the fake backend and runs the app's own set-up once; init then gives each
 * case a new window, connectivity source and NetworkInfo, and cleanup takes them down. A typical
 * case pushes a DashBoardScreen, which starts the watch, then reports a change through the fake
 * source or sends a real request through Client, and reads the window's snack bar host. Two cases
 * need no window: one records the messages in a sink, the other feeds PlatformConnectivitySource
 * by hand.
 */
#include "test_env.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"
#include "recording_navigation.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "common/connectivity/network_info.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/dio/transport_reachability.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/message_sink.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The platform's connectivity as a test says it is.
class FakeConnectivitySource final : public ConnectivitySource
{
    Q_OBJECT
public:
    // Counted so that a case can show that a second dashboard does not start the source again.
    void start() override { ++starts; }
    std::optional<bool> isOnline() const override { return state; }

    // What the platform does on a change: the new state, reported once.
    void report(bool online)
    {
        // The state is set before the signal goes out, so a receiver that asks isOnline() already
        // gets the new answer. The signal is sent even when the state is the same as before; the
        // cases with repeated reports need that.
        state = online;
        Q_EMIT changed(online);
    }

    // Online at first, so starting the watch gives no reason for a notice.
    std::optional<bool> state = true;
    int starts = 0;
};

// A window with a navigator, as the app root builds it.
struct Window
{
    // Must stay above the navigator, whose initialiser takes its address. The widget is also the
    // navigator's parent once the layout holds it, and deletes it.
    QWidget widget;
    Navigator *navigator = new Navigator(&widget);

    Window()
    {
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        widget.resize(800, 700);
    }
    SnackBarHost *bars() const { return navigator->snackBarHost(); }
};

// The shop client as the registry builds it, over its own settings file.
struct Client
{
    // Declared first so that it is destroyed last: the client and the store are gone before the
    // directory with their settings file is removed.
    QTemporaryDir dir;
    std::shared_ptr<SettingsStore> store;
    std::unique_ptr<DioClient> dio;

    explicit Client(const QString &baseUrl)
    {
        store = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        dio = std::make_unique<DioClient>(baseUrl, std::make_shared<HttpTransport>(),
                                          std::make_shared<LoggingInterceptor>(200), store);
    }
    // waitFor runs an event loop until the request is finished, so notices caused by the request
    // have been handled by the time a case looks at the bars.
    DioResult get() { return QCoro::waitFor(dio->get(QStringLiteral("/api/v1/ping"))); }
};

// Functions and not constants, because the text depends on the language and must be looked up
// after the set-up in initTestCase.
QString offlineText() { return getTranslated("no_connection"); }
QString onlineText() { return getTranslated("connected"); }

} // namespace

class ConnectivityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_backend.onJson("GET", QStringLiteral("/api/v1/ping"), Json{{"ok", true}});
        // The dashboard's home asks for its featured deals: they come, so no failure
        // mixes with the notices under test.
        m_backend.onJson("GET", QStringLiteral("/api/v1/deals/featured"), Json::array());
        // The backend's address is known only after start(), and it has to be in the default
        // settings before ::init runs, so these steps cannot change places.
        SettingsStore settings(SettingsStore::defaultPath());
        settings.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        settings.sync();
        QString error;
        // The leading :: is needed: inside this class a plain init would mean the slot that runs
        // before each case.
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
    }

    // Qt Test calls this before every test function, and again for each data row, so no case sees
    // the bars or the source of another.
    void init()
    {
        navigatorKey.reset();
        m_window = std::make_unique<Window>();
        navigatorKey.attach().setNavigator(m_window->navigator);
        StartupLoaders::clear();
        // Needed because requestsTellLossAndReturn stops the backend, and a failure halfway would
        // leave it stopped.
        QVERIFY(m_backend.restart());
        // Every case starts from a reachable backend, whatever the previous one left.
        TransportReachability::instance()->report(DioResult::success(HttpResponse{}));
        m_source = std::make_shared<FakeConnectivitySource>();
        // As the registry builds it: the root window's messages, the splash's first-check gate.
        m_info = std::make_shared<NetworkInfo>(m_source, sl.get<MessageSink>(), splashFirstConnectionCheck());
        // The dashboard finds its watch through this shared pointer, which is why cases can push a
        // screen and then ask m_info what happened.
        NetworkInfo::setShared(m_info);
    }

    void cleanup()
    {
        // The shared pointer is cleared first, since it would otherwise keep the watch alive past
        // reset(). The watch then goes before the source and the window it works with.
        NetworkInfo::setShared(nullptr);
        m_info.reset();
        m_source.reset();
        m_window.reset();
        navigatorKey.reset();
    }

    void registryHoldsOneWatchThatHasNotStarted()
    {
        // Both lookups must give the same object; two watches would tell each change twice.
        auto info = sl.get<NetworkInfo>();
        QCOMPARE(sl.get<NetworkInfo>(), info);
        QCOMPARE(info->source(), sl.get<ConnectivitySource>().get());
        QVERIFY(qobject_cast<PlatformConnectivitySource *>(info->source()));
        // Building the registry starts nothing; the watch begins only when watch() is called.
        QVERIFY(!info->isWatching());
    }

    void noticesGoToTheSinkWithoutAWindow()
    {
        auto messages = std::make_shared<RecordingMessageSink>();
        auto source = std::make_shared<FakeConnectivitySource>();
        bool first = true;
        // The gate answers false on its first call and true afterwards: exchange returns the old
        // true once, negated to false, and from then on the stored false, negated to true.
        NetworkInfo info(source, messages, [&first] { return !std::exchange(first, false); });
        // No dashboard is given, so the notices have only the sink to go to.
        info.watch(nullptr);
        QVERIFY(messages->bars.isEmpty()); // the state at the start is no news

        source->report(false);
        QCOMPARE(messages->barTexts(), QStringList{offlineText()});
        QCOMPARE(messages->bars[0].background, NetworkInfo::offlineColor());
        QVERIFY(messages->bars[0].centred);
        QCOMPARE(messages->bars[0].duration, NetworkInfo::defaultOfflineNoticeDuration);

        source->report(true);
        // The offline notice is taken back by its id, 1, when the connection returns; otherwise it
        // would stay beside the online one.
        QCOMPARE(messages->removedBars, QList<int>{1});
        // The recorder keeps removed bars in its list, so both texts are still there, in the order
        // they were sent.
        QCOMPARE(messages->barTexts(), (QStringList{offlineText(), onlineText()}));
        QCOMPARE(messages->bars[1].background, NetworkInfo::onlineColor());
        QCOMPARE(messages->bars[1].duration, NetworkInfo::defaultOnlineNoticeDuration);
    }

    void startUpWithTheNetworkShowsNothing()
    {
        auto *dashboard = new DashBoardScreen(true);
        m_window->navigator->push(dashboard, QStringLiteral("DashBoardScreen"));
        QVERIFY(m_info->isWatching());
        QCOMPARE(m_info->dashboard(), dashboard);
        QCOMPARE(m_source->starts, 1);
        QCOMPARE(m_info->isOnline(), std::optional<bool>(true));
        // The first check is used up even though it showed nothing, so the next change counts as
        // news.
        QVERIFY(!navigatorKey.currentContext()->read<SplashController>()->firstTimeConnectionCheck);
        QVERIFY(!m_window->bars()->isShowing());
        // An empty queue rules out a notice that is only waiting for its turn.
        QCOMPARE(m_window->bars()->pendingCount(), 0);
    }

    void lostThenBack()
    {
        navigatorKey.currentContext()->read<LocalizationController>(); // the stored language: Arabic
        openDashboard();
        SnackBarHost *bars = m_window->bars();

        m_source->report(false);
        QVERIFY(bars->isShowing());
        // Written out here and not taken from offlineText(), so the case checks the translation as
        // well as the notice.
        QCOMPARE(bars->currentMessage(), QStringLiteral("لا يوجد اتصال"));
        QCOMPARE(bars->currentBackground(), NetworkInfo::offlineColor());
        QVERIFY(bars->label()->alignment() & Qt::AlignHCenter);
        // 6000 s, whole: it stays until the connection is back.
        QCOMPARE(bars->currentDurationMs(), 6000000);
        QCOMPARE(bars->pendingCount(), 0);

        m_source->report(true);
        QVERIFY(bars->isShowing());
        QCOMPARE(bars->currentMessage(), QStringLiteral("متصل"));
        QCOMPARE(bars->currentBackground(), NetworkInfo::onlineColor());
        QVERIFY(bars->label()->alignment() & Qt::AlignHCenter);
        // Three seconds, unlike the offline notice: this one is meant to leave by itself.
        QCOMPARE(bars->currentDurationMs(), 3000);
        QCOMPARE(bars->pendingCount(), 0); // the offline notice is gone, not waiting
    }

    void onlineNoticeGoesByItself()
    {
        // Shortens only the online notice, from 3000 ms to 50 ms, so the case does not have to
        // wait for the real time.
        m_info->setNoticeDurations(NetworkInfo::defaultOfflineNoticeDuration, 50ms);
        openDashboard();
        SnackBarHost *bars = m_window->bars();
        m_source->report(false);
        m_source->report(true);
        QCOMPARE(bars->currentMessage(), onlineText());
        // QTRY_VERIFY keeps the event loop running while it waits, which lets the notice's timer
        // fire.
        QTRY_VERIFY(!bars->isShowing());
        QCOMPARE(bars->pendingCount(), 0);
    }

    void eachChangeOfNetworkKindIsTold()
    {
        m_info->setNoticeDurations(NetworkInfo::defaultOfflineNoticeDuration, 50ms);
        openDashboard();
        SnackBarHost *bars = m_window->bars();
        m_source->report(true); // wired to wireless
        m_source->report(true); // and back
        QCOMPARE(bars->currentMessage(), onlineText());
        // The first notice is on screen and the second waits behind it: repeated online reports
        // are queued, not merged.
        QCOMPARE(bars->pendingCount(), 1);
        // Both notices have the same text and colour, so only the id shows when the second has
        // taken over.
        const int first = bars->currentId();
        QTRY_VERIFY(bars->currentId() != first);
        QCOMPARE(bars->currentMessage(), onlineText());
        QCOMPARE(bars->currentBackground(), NetworkInfo::onlineColor());
        QTRY_VERIFY(!bars->isShowing());
    }

    void offlineTwiceFromThePlatformIsToldOnce()
    {
        openDashboard();
        m_source->report(false);
        const int notice = m_window->bars()->currentId();
        m_source->report(false);
        // The same id means the notice was not replaced, and the empty queue below means no second
        // one was added. A repeated offline report is dropped, unlike a repeated online one.
        QCOMPARE(m_window->bars()->currentId(), notice);
        QCOMPARE(m_window->bars()->pendingCount(), 0);
    }

    void requestsTellLossAndReturn()
    {
        openDashboard();
        SnackBarHost *bars = m_window->bars();
        Client client(m_backend.baseUrl());
        QVERIFY(client.get().ok());
        QVERIFY(!bars->isShowing()); // online and still online: nothing

        m_backend.stop();
        // A connection kept open from the first request could otherwise be used again; without it
        // the next request has to connect anew and fails.
        HttpTransport::networkManager()->clearConnectionCache();
        const DioResult down = client.get();
        QVERIFY(!down.ok());
        QCOMPARE(down.failure->kind, DioFailureKind::connectionError);
        QCOMPARE(bars->currentMessage(), offlineText());
        const int offlineNotice = bars->currentId();
        QVERIFY(!client.get().ok()); // still down: nothing new
        QCOMPARE(bars->currentId(), offlineNotice);
        QCOMPARE(bars->pendingCount(), 0);

        // The client still has the base URL from the start of the case, so the backend must come
        // back at the same address.
        QVERIFY(m_backend.restart());
        QVERIFY(client.get().ok());
        QCOMPARE(bars->currentMessage(), onlineText());
        // Nothing waits behind the online notice, so the offline one was removed and not just
        // covered.
        QCOMPARE(bars->pendingCount(), 0);
        const int onlineNotice = bars->currentId();
        QVERIFY(client.get().ok()); // still up: nothing new
        QCOMPARE(bars->currentId(), onlineNotice);
        QCOMPARE(bars->pendingCount(), 0);
    }

    void anErrorStatusStillMeansReached()
    {
        openDashboard();
        m_source->report(false);
        // The source still says offline while the server answers with 404. An answer of any status
        // proves that the network works, so the online notice is expected.
        m_backend.onJson("GET", QStringLiteral("/api/v1/missing"), Json{{"message", "no"}}, 404);
        Client client(m_backend.baseUrl());
        const DioResult answer = QCoro::waitFor(client.dio->get(QStringLiteral("/api/v1/missing")));
        QCOMPARE(answer.failure->kind, DioFailureKind::badResponse);
        QCOMPARE(m_window->bars()->currentMessage(), onlineText());
    }

    void flappingLeavesNoOfflineNoticeBehind()
    {
        m_info->setNoticeDurations(NetworkInfo::defaultOfflineNoticeDuration, 50ms);
        openDashboard();
        SnackBarHost *bars = m_window->bars();
        m_source->report(false);
        m_source->report(true);  // the green notice shows
        m_source->report(false); // the red one waits behind it
        QCOMPARE(bars->pendingCount(), 1);
        m_source->report(true); // back before it showed: it must never show
        // The count stays at 1 but the entry changes: the waiting offline notice is removed, which
        // makes 0, and a second online notice is queued, which makes 1 again.
        QCOMPARE(bars->pendingCount(), 1);
        // This also proves the removal: a leftover offline notice would show next and stay for
        // 6000 s, long past the wait here.
        QTRY_VERIFY(!bars->isShowing());
        QCOMPARE(bars->pendingCount(), 0);
    }

    void newerDashboardGetsTheOneNotice_data()
    {
        QTest::addColumn<bool>("sameNavigator");
        QTest::newRow("in place of the first") << true;
        QTest::newRow("in another window") << false;
    }

    void newerDashboardGetsTheOneNotice()
    {
        QFETCH(bool, sameNavigator);
        openDashboard();
        // Declared outside the branch so that the second window lives until the end of the slot.
        std::unique_ptr<Window> other;
        Navigator *current = m_window->navigator;
        auto *second = new DashBoardScreen(true);
        if (sameNavigator) {
            current->pushAndRemoveUntil(second, QStringLiteral("DashBoardScreen"));
        } else {
            other = std::make_unique<Window>();
            current = other->navigator;
            // The context must point to the new window before the push, as the notices below are
            // expected there.
            navigatorKey.currentContext()->setNavigator(current);
            current->push(second, QStringLiteral("DashBoardScreen"));
        }
        // The watch moves to the newer dashboard without starting the source a second time, which
        // could double every notice.
        QCOMPARE(m_source->starts, 1);
        QCOMPARE(m_info->dashboard(), second);

        m_source->report(false);
        QCOMPARE(current->snackBarHost()->currentMessage(), offlineText());
        QCOMPARE(current->snackBarHost()->pendingCount(), 0);
        if (!sameNavigator)
            QVERIFY(!m_window->bars()->isShowing());

        m_source->report(true);
        QCOMPARE(current->snackBarHost()->currentMessage(), onlineText());
        QCOMPARE(current->snackBarHost()->pendingCount(), 0);
        if (!sameNavigator)
            QVERIFY(!m_window->bars()->isShowing());
        // Puts the first navigator back before the second window is destroyed at the end of the
        // slot, so the context does not keep a pointer to a deleted one.
        navigatorKey.currentContext()->setNavigator(m_window->navigator);
    }

    void platformReportsChangesOnly_data()
    {
        using R = QNetworkInformation::Reachability;
        using M = QNetworkInformation::TransportMedium;
        // The enum values travel as int and are cast back in the test. The first two lists run in
        // step, one entry for each observation, and need equal lengths; "reports" can be shorter,
        // as not every observation is reported.
        QTest::addColumn<QList<int>>("reachabilities");
        QTest::addColumn<QList<int>>("media");
        QTest::addColumn<QList<bool>>("reports");
        QTest::newRow("connection comes") << QList<int>{int(R::Online)} << QList<int>{int(M::Ethernet)}
                                          << QList<bool>{true};
        QTest::newRow("same twice") << QList<int>{int(R::Online), int(R::Online)}
                                    << QList<int>{int(M::Ethernet), int(M::Ethernet)} << QList<bool>{true};
        // The reachability stays Online, but the new medium makes the second observation a change,
        // so true is reported twice.
        QTest::newRow("wired to wireless") << QList<int>{int(R::Online), int(R::Online)}
                                           << QList<int>{int(M::Ethernet), int(M::WiFi)}
                                           << QList<bool>{true, true};
        QTest::newRow("lost") << QList<int>{int(R::Online), int(R::Disconnected)}
                              << QList<int>{int(M::WiFi), int(M::Unknown)} << QList<bool>{true, false};
        // Unknown is not taken as offline: no report is made at all, neither true nor false.
        QTest::newRow("unknown says nothing") << QList<int>{int(R::Unknown)} << QList<int>{int(M::Unknown)}
                                              << QList<bool>{};
        // Reaching only the local network counts as online.
        QTest::newRow("local network counts") << QList<int>{int(R::Local)} << QList<int>{int(M::WiFi)}
                                              << QList<bool>{true};
    }

    void platformReportsChangesOnly()
    {
        QFETCH(QList<int>, reachabilities);
        QFETCH(QList<int>, media);
        QFETCH(QList<bool>, reports);
        // A source of its own that is not started here, so the observations come from the row
        // alone.
        PlatformConnectivitySource source;
        QList<bool> seen;
        connect(&source, &ConnectivitySource::changed, this, [&seen](bool online) { seen << online; });
        for (qsizetype i = 0; i < reachabilities.size(); ++i)
            source.observe(QNetworkInformation::Reachability(reachabilities[i]),
                           QNetworkInformation::TransportMedium(media[i]));
        QCOMPARE(seen, reports);
    }

private:
    // A failed QVERIFY in here leaves only this helper: the case is marked as failed, but the
    // calling slot runs on.
    void openDashboard()
    {
        auto *dashboard = new DashBoardScreen(true);
        m_window->navigator->push(dashboard, QStringLiteral("DashBoardScreen"));
        QVERIFY(m_info->isWatching());
        QVERIFY(!m_window->bars()->isShowing());
    }

    // Lives as long as the test object, while the three members below are rebuilt for each case.
    FakeBackend m_backend;
    std::unique_ptr<Window> m_window;
    std::shared_ptr<FakeConnectivitySource> m_source;
    std::shared_ptr<NetworkInfo> m_info;
};

// Two classes here use Q_OBJECT, the fake source and the test, and both need the moc output
// included below.
QORVEL_TEST_MAIN(ConnectivityTest)
#include "tst_connectivity.moc"
