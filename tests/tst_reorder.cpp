// Buying an order again against a real HTTP server: the request as sent, the cart
// opened over the page with the shop's message, one request per order while it runs,
// and a refusal or no connection said without leaving the page.
#include "features/cart/cart_routes.h"
#include "features/reorder/controllers/reorder_controller.h"
#include "features/reorder/domain/repositories/reorder_repository.h"
#include "features/reorder/domain/services/reorder_service.h"

#include "controller_fixture.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

// Lets a data row carry a Json value, as the answer column does. The macro has to stand outside
// any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(Json)

namespace {

const QString kAgain = QStringLiteral("/api/v1/customer/order/again");

// Adds a reorder controller to the client under test, built over its dio and messages, with a
// navigator that records calls instead of opening pages.
struct ReordersUnderTest : ClientUnderTest
{
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    std::unique_ptr<ReOrderController> reorders;

    ReordersUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        reorders = std::make_unique<ReOrderController>(
            std::make_shared<ReOrderService>(std::make_shared<ReOrderRepository>(dio)), messages, routes);
        // The order's page is already open, so a test can tell a cart pushed over it from one that
        // replaced it.
        routes->pages << QStringLiteral("OrderDetailsScreen");
    }
};

// Marks an answer that the server keeps back until releaseHeld(), so that a test can look at the
// controller while its request is running.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

} // namespace

class TestReorder : public QObject, private ControllerFixture
{
    Q_OBJECT

    std::unique_ptr<ReordersUnderTest> make(const QString &baseUrl = {})
    {
        // An empty address means the fixture's own server; noConnectionIsSaidAndThePageStays
        // passes one that nothing listens on.
        return makeUnderTestAt<ReordersUnderTest>(baseUrl.isEmpty() ? m_backend->baseUrl() : baseUrl);
    }

private Q_SLOTS:
    // The server is started and stopped around each test, so request counts begin at zero.
    void init() { QVERIFY(startBackend()); }

    void cleanup() { stopBackend(); }

    void theCartOpensWithTheShopsMessage()
    {
        auto t = make();
        m_backend->onJson("POST", kAgain, Json{{"message", "The order's products are in your cart."}});
        // Attached before the call, so that it also counts the signal sent as the request starts.
        QSignalSpy changed(t->reorders.get(), &ChangeNotifier::changed);
        const ApiResponse response = QCoro::waitFor(t->reorders->reorder(QStringLiteral("100045")));
        QVERIFY(response.isOk());
        const QList<RecordedRequest> asked = m_backend->requestsTo(kAgain);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().method, QByteArray("POST"));
        // The id as text, and no guest id.
        QCOMPARE(asked.first().body, QByteArray(R"({"order_id":"100045"})"));
        QVERIFY(asked.first().rawQuery.isEmpty());
        QCOMPARE(t->messages->toastTexts(), QStringList{QStringLiteral("The order's products are in your cart.")});
        QVERIFY(t->messages->errorTexts().isEmpty());
        // On top of the page that asked, with its way back.
        QCOMPARE(t->routes->calls.size(), 1);
        QCOMPARE(t->routes->calls.first().kind, RecordingNavigator::Kind::push);
        QCOMPARE(t->routes->calls.first().route, CartRoutes::cart);
        QVERIFY(t->routes->calls.first().args.get<CartArgs>()->showBackButton);
        // The page that asked is still underneath.
        QCOMPARE(t->routes->pages, (QStringList{QStringLiteral("OrderDetailsScreen"), CartRoutes::cart}));
        // Once as it starts, once as it ends.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!t->reorders->isReordering(QStringLiteral("100045")));
    }

    void anAnswerWithoutAMessageOpensTheCartSilently_data()
    {
        // Each of these answers is a success without a usable text. The number 12 must not be
        // shown as a message, and an array has no "message" to look up at all.
        QTest::addColumn<Json>("answer");
        QTest::newRow("no message") << Json::object();
        QTest::newRow("an empty message") << Json{{"message", ""}};
        QTest::newRow("a message that is no text") << Json{{"message", 12}};
        QTest::newRow("an array") << Json::array();
    }

    void anAnswerWithoutAMessageOpensTheCartSilently()
    {
        QFETCH(Json, answer);
        auto t = make();
        m_backend->onJson("POST", kAgain, answer);
        QCoro::waitFor(t->reorders->reorder(QStringLiteral("7")));
        QVERIFY(t->messages->toasts.isEmpty());
        QCOMPARE(t->routes->openedRoutes(), QStringList{CartRoutes::cart});
    }

    void aDoubleClickSendsOneRequest()
    {
        auto t = make();
        m_backend->on("POST", kAgain, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"message", "In your cart."}}));
        });
        // A QCoro task runs at once up to its first wait, so the order is already marked as
        // running when this call returns.
        QCoro::Task<ApiResponse> first = t->reorders->reorder(QStringLiteral("100045"));
        QVERIFY(t->reorders->isReordering(QStringLiteral("100045")));
        // The second tap of the same order is refused at once, without a request.
        const ApiResponse second = QCoro::waitFor(t->reorders->reorder(QStringLiteral("100045")));
        QVERIFY(!second.isOk());
        // Waits until the first request has reached the server. It has to be held there, or it
        // could finish before the later calls.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        // Another order is another request.
        QCoro::Task<ApiResponse> other = t->reorders->reorder(QStringLiteral("100046"));
        QTRY_COMPARE(m_backend->heldCount(), 2);
        m_backend->releaseHeld();
        // A task can be moved but not copied, so it is handed over to waitFor.
        QVERIFY(QCoro::waitFor(std::move(first)).isOk());
        QVERIFY(QCoro::waitFor(std::move(other)).isOk());
        // Three calls, two requests: one for order 100045 and one for 100046. The refused tap
        // added none.
        QCOMPARE(m_backend->countTo(kAgain), 2);
        QCOMPARE(t->routes->openedRoutes(), (QStringList{CartRoutes::cart, CartRoutes::cart}));
        QVERIFY(!t->reorders->isReordering(QStringLiteral("100045")));
        // Over once it has answered: the order may be bought again.
        m_backend->onJson("POST", kAgain, Json{{"message", "In your cart."}});
        QVERIFY(QCoro::waitFor(t->reorders->reorder(QStringLiteral("100045"))).isOk());
        // The new handler answers at once. The third request shows that the block on the order
        // ended with its answer.
        QCOMPARE(m_backend->countTo(kAgain), 3);
    }

    void aRefusalIsSaidAndThePageStays()
    {
        auto t = make();
        m_backend->onJson("POST", kAgain, Json{{"message", "None of this order's products can be ordered now."}}, 422);
        const ApiResponse response = QCoro::waitFor(t->reorders->reorder(QStringLiteral("100045")));
        // The server's status reaches the caller, besides the one error message shown.
        QCOMPARE(response.errorStatus, std::optional<int>(422));
        QCOMPARE(t->messages->errorTexts().size(), 1);
        QVERIFY(t->routes->calls.isEmpty());
        QVERIFY(!t->reorders->isReordering(QStringLiteral("100045")));
    }

    void noConnectionIsSaidAndThePageStays()
    {
        // No answer comes back at all, so there is no message from the shop; the text checked
        // below has to come from the program.
        auto t = make(FakeBackend::closedPortUrl());
        const ApiResponse response = QCoro::waitFor(t->reorders->reorder(QStringLiteral("100045")));
        QVERIFY(!response.isOk());
        QCOMPARE(t->messages->errorTexts().size(), 1);
        QVERIFY(!t->messages->errorTexts().first().isEmpty());
        QVERIFY(t->routes->calls.isEmpty());
        QVERIFY(!t->reorders->isReordering(QStringLiteral("100045")));
    }
};

QORVEL_TEST_MAIN(TestReorder)
#include "tst_reorder.moc"
