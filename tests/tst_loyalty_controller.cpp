// The loyalty point controller against a real HTTP server: its two requests as sent,
// the history's loads (the latest started wins, an older failing one empties nothing),
// conversions and what they say, one at a time, and the converter's convert closing
// exactly its dialog and loading the profile and the history again.
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "data/local/settings_store.h"
#include "features/loyalty_point/controllers/loyalty_point_controller.h"
#include "features/loyalty_point/domain/repositories/loyalty_point_repository.h"
#include "features/loyalty_point/domain/services/loyalty_point_service.h"
#include "features/loyalty_point/loyalty_point_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "controller_fixture.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>

// QFETCH and addColumn carry the answers of the data tables in a QVariant, which needs
// FakeResponse known as a metatype. The macro specialises a global template, so it has to stay
// outside the anonymous namespace.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

const QString kList = QStringLiteral("/api/v1/customer/loyalty/list");
const QString kConvert = QStringLiteral("/api/v1/customer/loyalty/loyalty-exchange-currency");

// Marks an answer so that the backend keeps it back until releaseHeld(). That gives a test a
// moment in which the request is surely under way. The response comes in by value, so the caller's
// own copy stays unmarked.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// A history row with the fewest members these tests need. The balance has to be there, since a row
// without one makes the whole page unreadable.
Json row(qint64 id, qint64 credit, qint64 debit)
{
    return Json{{"id", id}, {"credit", credit}, {"debit", debit}, {"balance", 100}, {"transaction_type", "order_place"}};
}

// A page whose rows differ only in id, in the order given: page({5, 6}) holds rows 5 and 6, each
// with a credit of 10. The total stays 340 however many rows there are, so it must not be taken
// for their sum.
Json page(std::initializer_list<qint64> ids)
{
    Json list = Json::array();
    for (qint64 id : ids)
        list.push_back(row(id, 10, 0));
    return Json{{"limit", 20}, {"offset", 1}, {"total_loyalty_point", 340}, {"loyalty_point_list", list}};
}

// Tells by id which page the controller holds. No model, no list and an empty list all give an
// empty result, so a test that needs to know the model is gone asks loyaltyPointModel itself. A
// row without an id shows as -1.
QList<qint64> heldIds(const LoyaltyPointController &loyalty)
{
    QList<qint64> ids;
    if (loyalty.loyaltyPointModel && loyalty.loyaltyPointModel->loyalty_point_list)
        for (const LoyaltyPointList &r : *loyalty.loyaltyPointModel->loyalty_point_list)
            ids << r.id.value_or(-1);
    return ids;
}

// The controller on its real service and repository, sending through the base's client. Only its
// surroundings are watched: the navigator records overlays and the profile load is a counter.
struct LoyaltyUnderTest : ClientUnderTest
{
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    std::unique_ptr<LoyaltyPointController> loyalty;
    std::shared_ptr<int> profileLoads = std::make_shared<int>(0);

    // The token given to the base is what the requests later show as "Bearer tok-7". The base is
    // built first, so dio and messages are there when the controller is put together in the body.
    LoyaltyUnderTest(const QString &baseUrl, const QString &settingsPath)
        : ClientUnderTest(baseUrl, settingsPath, QStringLiteral("tok-7"))
    {
        // The callback takes its own share of the counter instead of capturing this, so the number
        // it raises lives as long as the callback does.
        std::shared_ptr<int> loads = profileLoads;
        loyalty = std::make_unique<LoyaltyPointController>(
            std::make_shared<LoyaltyPointService>(std::make_shared<LoyaltyPointRepository>(dio)), messages,
            LoyaltyPointEnvironment{routes, [loads] { ++*loads; }});
    }

    // Opens the converter as a dialog and gives back its handle. convertAndReload needs that
    // handle to close this overlay and no other.
    OverlayHandle openConverter()
    {
        return routes->showOverlayNamed(LoyaltyPointRoutes::converter, LoyaltyPointConverterArgs{},
                                        {OverlayOptions::Kind::dialog, false, true});
    }
};

} // namespace

// Each test scripts the backend's answers, builds a fresh LoyaltyUnderTest and watches the changed
// signal, the toasts, the overlays and the request counts. Overlaps follow one pattern: start a
// call with fireAndForget, wait until heldCount shows its request has arrived, act, then
// releaseHeld and wait for inFlight to reach 0. Without the first wait there might be nothing to
// release yet; without the second, the final checks could run before the answer is dealt with.
class TestLoyaltyController : public QObject, private ControllerFixture
{
    Q_OBJECT

    std::unique_ptr<LoyaltyUnderTest> make(const QString &baseUrl = QString())
    {
        // Without an address the client talks to the fixture's backend. The conversions test
        // passes one on which nothing listens.
        return baseUrl.isEmpty() ? makeUnderTest<LoyaltyUnderTest>()
                                 : std::make_unique<LoyaltyUnderTest>(baseUrl, settingsPath());
    }

private Q_SLOTS:
    // QtTest calls init and cleanup around each data row too, so every row starts its own backend.
    // A failure here skips the test function, which would otherwise use a backend that is not
    // running.
    void init() { QVERIFY(startBackend()); }

    void cleanup() { stopBackend(); }

    void theRequestsByteForByte()
    {
        m_backend->onJson("GET", kList, page({1}));
        m_backend->onJson("POST", kConvert, Json{{"message", "ok"}});
        auto t = make();
        // waitFor runs the event loop until the load is done, so the GET is recorded before the
        // POST is started and the indexes below are fixed.
        QCoro::waitFor(t->loyalty->getLoyaltyPointList());
        QCoro::waitFor(t->loyalty->convertPointToCurrency(250));
        const QList<RecordedRequest> all = m_backend->requests();
        // A failed QCOMPARE returns from the function, so this also guards the access to all[1].
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].method, QByteArray("GET"));
        QCOMPARE(all[0].path, kList);
        QCOMPARE(all[0].rawQuery, QStringLiteral("limit=20&offset=1"));
        QCOMPARE(all[1].method, QByteArray("POST"));
        QCOMPARE(all[1].path, kConvert);
        QCOMPARE(all[1].rawQuery, QString());
        // The points as a JSON integer.
        QCOMPARE(all[1].body, QByteArray(R"({"point":250})"));
        // The customer is signed in, so the token alone says who asks. A guest_id must turn up in
        // neither headers, query nor body.
        for (const RecordedRequest &request : all) {
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-7"));
            QVERIFY(!request.hasHeader("guest_id"));
            QVERIFY(!request.rawQuery.contains(QLatin1String("guest_id")));
            QVERIFY(!request.body.contains("guest_id"));
        }
    }

    void aLoadDropsThePageAtOnceAndTellsWithItsAnswer()
    {
        m_backend->onJson("GET", kList, page({1, 2}));
        auto t = make();
        QCoro::waitFor(t->loyalty->getLoyaltyPointList());
        QCOMPARE(heldIds(*t->loyalty), (QList<qint64>{1, 2}));
        // Registering the path again replaces its answer, so the next load gets page 3, and only
        // once it is released.
        m_backend->on("GET", kList, [](const RecordedRequest &) { return held(FakeResponse::json(page({3}))); });
        QSignalSpy changed(t->loyalty.get(), &ChangeNotifier::changed);
        fireAndForget(t->loyalty->getLoyaltyPointList(), "History");
        // The call runs on the spot up to its first wait, so the old page is already gone when it
        // returns. The drop itself sends no signal; the one signal of the load comes with the
        // answer.
        QVERIFY(!t->loyalty->loyaltyPointModel);
        QCOMPARE(changed.count(), 0);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(heldIds(*t->loyalty), QList<qint64>{3});
    }

    void failedAndUnreadableLoadsKeepNothing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("toast"); // "" for the failure's own text
        // Here the shop sends its own error text. The empty toast makes the test ask only that
        // some text is shown, not which.
        QTest::newRow("an error") << FakeResponse::json(Json{{"errors", Json::array({Json{{"code", "x"}, {"message", "Down"}}})}}, 500)
                                  << QString();
        // The status is 200, so it is the reading of the body that has to fail.
        QTest::newRow("an HTML page") << FakeResponse::text("<html>busy</html>", 200, "text/html")
                                      << QStringLiteral("answer_unreadable");
        // The row does carry a balance, so the credit's type is the only thing wrong with it.
        QTest::newRow("a credit as text")
            << FakeResponse::json(Json{{"loyalty_point_list", Json::array({Json{{"credit", "credit"}, {"balance", 1}}})}})
            << QStringLiteral("answer_unreadable");
        QTest::newRow("a row without balance")
            << FakeResponse::json(Json{{"loyalty_point_list", Json::array({Json{{"credit", 1}}})}})
            << QStringLiteral("answer_unreadable");
    }

    void failedAndUnreadableLoadsKeepNothing()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, toast);
        m_backend->on("GET", kList, [answer](const RecordedRequest &) { return answer; });
        auto t = make();
        QSignalSpy changed(t->loyalty.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->loyalty->getLoyaltyPointList());
        QVERIFY(!t->loyalty->loyaltyPointModel);
        // A failed load tells its listeners once, just as a good one does, so they learn that the
        // loading is over.
        QCOMPARE(changed.count(), 1);
        const QStringList errors = t->messages->errorTexts();
        QCOMPARE(errors.size(), 1);
        if (toast.isEmpty())
            QVERIFY(!errors.first().isEmpty());
        else
            QCOMPARE(errors.first(), getTranslated(toast));
    }

    // The More menu's load and the page's overlap: the older one fails after the newer one
    // brought the history.
    void anOlderFailingLoadAfterANewerSuccessChangesNothing()
    {
        m_backend->on("GET", kList, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"message", "down"}}, 500));
        });
        auto t = make();
        fireAndForget(t->loyalty->getLoyaltyPointList(), "Older");
        // The older request must have its failing answer assigned before the path is registered
        // anew. Otherwise it could be given the good page meant for the newer load.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->onJson("GET", kList, page({5, 6}));
        QCoro::waitFor(t->loyalty->getLoyaltyPointList());
        QCOMPARE(heldIds(*t->loyalty), (QList<qint64>{5, 6}));
        // The spy starts after the newer load has finished, so whatever it counts could only come
        // from the older answer.
        QSignalSpy changed(t->loyalty.get(), &ChangeNotifier::changed);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(heldIds(*t->loyalty), (QList<qint64>{5, 6}));
        QCOMPARE(changed.count(), 0);
        // The late failure stays silent as well: no error toast over a history that has loaded.
        QVERIFY(t->messages->toasts.isEmpty());
    }

    void conversions_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("refused"); // nothing listens
        QTest::addColumn<bool>("success");
        QTest::newRow("200") << FakeResponse::json(Json{{"message", "Converted"}}) << false << true;
        // Only a 200 counts as converted. A 201 is told as a failure although its message says
        // "Created".
        QTest::newRow("201") << FakeResponse::json(Json{{"message", "Created"}}, 201) << false << false;
        QTest::newRow("500") << FakeResponse::json(Json{{"errors", Json::array({Json{{"code", "x"}, {"message", "No"}}})}}, 500)
                             << false << false;
        // The empty response only fills the column. With refused set, the client is given a closed
        // port and the backend is never asked.
        QTest::newRow("a refused connection") << FakeResponse() << true << false;
    }

    void conversions()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, refused);
        QFETCH(bool, success);
        m_backend->on("POST", kConvert, [answer](const RecordedRequest &) { return answer; });
        auto t = make(refused ? FakeBackend::closedPortUrl() : QString());
        // Notes isConverting at every signal. {true, false} means two signals: one with the flag
        // up at the start, one with it down at the end, after failures too.
        QList<bool> busy;
        connect(t->loyalty.get(), &ChangeNotifier::changed, this,
                [&busy, &t] { busy << t->loyalty->isConverting; });
        const bool converted = QCoro::waitFor(t->loyalty->convertPointToCurrency(250));
        QCOMPARE(converted, success);
        QVERIFY(!t->loyalty->isConverting);
        QCOMPARE(busy, (QList<bool>{true, false}));
        QCOMPARE(t->messages->toasts.size(), 1);
        // The toast is the app's own translated text. The shop's message, such as "Converted" or
        // "No", is not shown.
        QCOMPARE(t->messages->toasts.first().text,
                 getTranslated(success ? "point_converted_successfully" : "point_converted_failed"));
        QCOMPARE(t->messages->toasts.first().isError, !success);
    }

    void aSecondConversionWhileOneRunsSendsNothing()
    {
        m_backend->on("POST", kConvert, [](const RecordedRequest &) { return held(FakeResponse::json(Json{{"message", "ok"}})); });
        m_backend->onJson("GET", kList, page({1}));
        auto t = make();
        const OverlayHandle dialog = t->openConverter();
        fireAndForget(t->loyalty->convertAndReload(250, dialog), "First");
        // The flag is up before the first wait, and that is what turns the second call away
        // although no answer has come yet.
        QVERIFY(t->loyalty->isConverting);
        fireAndForget(t->loyalty->convertAndReload(250, dialog), "Second");
        // Counted on the client's side, so it holds before the backend has seen anything. The
        // backend's own count is checked at the end.
        QCOMPARE(t->sent->countTo(kConvert), 1);
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QCOMPARE(m_backend->countTo(kConvert), 1);
        // The call turned away must not reload either: one profile load and one history load
        // belong to the first conversion alone.
        QCOMPARE(*t->profileLoads, 1);
        QCOMPARE(m_backend->countTo(kList), 1);
    }

    void theConvertClosesItsDialogAndReloads_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("closedFirst");
        QTest::newRow("a success") << FakeResponse::json(Json{{"message", "ok"}}) << false;
        // A refused conversion still closes the dialog and loads both again; only the toast would
        // differ.
        QTest::newRow("a failure") << FakeResponse::json(Json{{"message", "no"}}, 400) << false;
        QTest::newRow("the dialog closed meanwhile") << FakeResponse::json(Json{{"message", "ok"}}) << true;
    }

    void theConvertClosesItsDialogAndReloads()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, closedFirst);
        m_backend->on("POST", kConvert, [answer](const RecordedRequest &) { return held(answer); });
        m_backend->onJson("GET", kList, page({8}));
        auto t = make();
        // Opened before the converter, so it lies underneath. Closing the topmost overlay instead
        // of the given one would take it away in the row where the dialog is already closed.
        const OverlayHandle other = t->routes->showOverlayNamed(QStringLiteral("SomeSheet"));
        const OverlayHandle dialog = t->openConverter();
        fireAndForget(t->loyalty->convertAndReload(250, dialog), "Convert");
        QTRY_COMPARE(m_backend->heldCount(), 1);
        if (closedFirst)
            t->routes->closeOverlay(dialog);
        m_backend->releaseHeld();
        // The history request arriving shows that the reload has begun; the next line waits until
        // its answer has been read.
        QTRY_COMPARE(m_backend->countTo(kList), 1);
        QTRY_COMPARE(heldIds(*t->loyalty), QList<qint64>{8});
        // Exactly its dialog: the sheet below stays.
        QVERIFY(!t->routes->openOverlays.contains(dialog));
        QVERIFY(t->routes->openOverlays.contains(other));
        QCOMPARE(*t->profileLoads, 1);
    }

    void aSignOutForgetsTheHistoryAndWhatIsOnItsWay()
    {
        m_backend->onJson("GET", kList, page({1}));
        auto t = make();
        // Loads a history first, so that there is something to forget.
        QCoro::waitFor(t->loyalty->getLoyaltyPointList());
        m_backend->on("GET", kList, [](const RecordedRequest &) { return held(FakeResponse::json(page({2}))); });
        m_backend->on("POST", kConvert, [](const RecordedRequest &) { return held(FakeResponse::json(Json{{"message", "ok"}})); });
        const OverlayHandle dialog = t->openConverter();
        fireAndForget(t->loyalty->getLoyaltyPointList(), "History");
        fireAndForget(t->loyalty->convertAndReload(250, dialog), "Convert");
        // Both the load and the conversion must be under way before the sign-out, or it would not
        // be tested against their late answers.
        QTRY_COMPARE(m_backend->heldCount(), 2);
        t->loyalty->forgetSignedOutPersonsData();
        QVERIFY(!t->loyalty->loyaltyPointModel);
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // The flag goes down only when the conversion's coroutine runs on, which may be a moment
        // after its answer has arrived.
        QTRY_VERIFY(!t->loyalty->isConverting);
        QVERIFY(!t->loyalty->loyaltyPointModel);
        QVERIFY(t->messages->toasts.isEmpty());
        QCOMPARE(*t->profileLoads, 0);
        // The first load and the held one make 2. A third would be the reload of a conversion that
        // belonged to the person who signed out.
        QCOMPARE(m_backend->countTo(kList), 2);
    }
};

QORVEL_TEST_MAIN(TestLoyaltyController)
#include "tst_loyalty_controller.moc"
