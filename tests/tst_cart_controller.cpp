// The cart and shipping controllers against a real HTTP server: what they show, store,
// say and close, and in which order.
#include "money_testing.h"
#include "data/local/cache_response.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/domain/repositories/cart_repository.h"
#include "features/cart/domain/services/cart_service.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/shipping/domain/repositories/shipping_repository.h"
#include "features/shipping/domain/services/shipping_service.h"
#include "core/config/config_model.h"

#include "controller_fixture.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

// Drives the cart and shipping controllers through real requests and a local cache database, then
// checks their public state, the recorded toasts and overlay calls, and the stored cart row. A
// test scripts the backend's answers first, starts a controller action as a QCoro task, and often
// looks at the controller from inside the backend's handler, which shows the state while the
// request is still open. The two controllers reach each other through callbacks set up in
// CartUnderTest, so a cart action can refresh the shipping choice and a shipping choice can reload
// the cart. The database is reset and the backend started before a test, and both are undone after
// it. The metatype declaration lets a Json value be a column of test data.
Q_DECLARE_METATYPE(Json)

namespace {

// Serves both as the request path and as the end_point key of the cached row, so putRow(kCart,
// ...) seeds what a cart load finds first.
const QString kCart = QStringLiteral("/api/v1/cart");
const QString kChosen = QStringLiteral("/api/v1/shipping-method/chosen");

// Builds one cart line as the backend sends it. The product id is derived from the line id, so
// line(7) carries product 107. The defaults put lines in group g-1 of seller 4, and tests about
// groups pass their own values.
Json line(qint64 id, qint64 quantity = 1, const char *group = "g-1", qint64 sellerId = 4)
{
    return {{"id", id},       {"product_id", 100 + id}, {"seller_id", sellerId}, {"seller_is", "seller"},
            {"price", 10},    {"quantity", quantity},   {"discount", 0},         {"tax", 0},
            {"cart_group_id", group}};
}

// The cost is a Json so that a test can send a number, a numeric string such as "7.5", or a text
// such as "free" that must fail to read.
Json method(qint64 id, const Json &cost = 5)
{
    return {{"id", id}, {"title", "Method " + std::to_string(id)}, {"cost", cost}, {"duration", "2 days"}};
}

// The method id is a Json because the tests send it both as 12 and as "12", and both have to match
// the same offered method.
Json chosen(const char *group, const Json &methodId)
{
    return {{"id", 1}, {"cart_group_id", group}, {"shipping_method_id", methodId}, {"shipping_cost", "5.00"}};
}

// Keeps the order of the lines and turns a missing id into -1, so a line without an id shows up in
// a comparison instead of dropping out.
QList<qint64> ids(const std::vector<CartModel> &lines)
{
    QList<qint64> out;
    for (const CartModel &l : lines)
        out << l.id.value_or(-1);
    return out;
}

// How many rows the cache file holds for an end point, read beside the cache's own
// connection.
int rowsFor(const QString &endPoint)
{
    // The wait comes before the second connection opens, because SQLite does not show another
    // connection a write that is not yet committed.
    QCoro::waitFor(database().barrier());
    // Stays -1 if the file can't be opened or the query fails, which keeps such a failure apart
    // from a true count of 0.
    int count = -1;
    {
        // The inner block ends the lives of the connection object and its query before
        // removeDatabase() runs. Qt requires this: removing a connection that is still referenced
        // gives a warning and leaves those objects unusable.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cart-probe"));
        db.setDatabaseName(database().filePath());
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT COUNT(*) FROM cache_response WHERE end_point = ?"));
            query.addBindValue(endPoint);
            if (query.exec() && query.next())
                count = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cart-probe"));
    return count;
}

// Gives nullopt when no row is stored. The response is parsed, so tests compare JSON values and
// not the stored text.
std::optional<JsonDocument> row(const QString &endPoint)
{
    const std::optional<CacheResponseData> data = QCoro::waitFor(database().getCacheResponseById(endPoint));
    if (!data)
        return std::nullopt;
    return JsonDocument::parse(data->response.toUtf8());
}

// Seeds the cache as if an earlier load had stored this body. QVERIFY returns from this helper
// alone: a failed insert is recorded as a test failure, but the calling test runs on.
void putRow(const QString &endPoint, const Json &body)
{
    CacheResponseCompanion companion;
    companion.endPoint = endPoint;
    companion.header = QStringLiteral("{}");
    companion.response = CacheText(QByteArray::fromStdString(body.dump()));
    QVERIFY(QCoro::waitFor(database().insertCacheResponse(companion)) > 0);
}

// The cart's quiet reload that a shipping choice waits for.
QCoro::Task<void> reloadQuietly(CartController *cart)
{
    // Passing false makes the load quiet. The response is dropped because the shipping hook
    // expects a task without a result. The cart is held by raw pointer across the suspension, so
    // it has to outlive the task.
    ApiResponse reloaded = co_await cart->getCartData(false);
    Q_UNUSED(reloaded);
}

// The cart and shipping as the registry wires them, talking to `baseUrl`.
struct CartUnderTest : ClientUnderTest
{
    // Shared by both controllers and read by the tests, so overlay calls from either one land in
    // the same record.
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    // Declared before the shipping controller, so it is destroyed after it. The shipping hooks
    // keep a raw pointer to this cart, and the reverse order would leave that pointer dangling
    // while shipping still exists.
    std::unique_ptr<CartController> cart;
    std::unique_ptr<ShippingController> shipping;

    CartUnderTest(const QString &baseUrl, const QString &settingsPath,
                  std::function<const ConfigModel *()> configuration = {})
        : ClientUnderTest(baseUrl, settingsPath)
    {
        // A fixed guest id for both repositories; it comes back as "guest_id":"g-5" in the body
        // that choiceReloadsTheCartBeforeTheSheetCloses compares.
        auto guest = [] { return QStringLiteral("g-5"); };
        CartEnvironment env;
        env.routes = routes;
        // Reads the shipping member when called, not when set, since the shipping controller is
        // built only further down. It captures this, so the object must stay at its address and
        // the callback must not run during construction.
        env.refreshChosenShipping = [this] { return shipping->getChosenShippingMethod(); };
        env.configuration = std::move(configuration);
        cart = std::make_unique<CartController>(
            std::make_shared<CartService>(std::make_shared<CartRepository>(dio, guest)), messages, env);
        // The raw pointer lets the hooks reach the cart without owning it. One hook tells the cart
        // that its data is loaded, the other hands back a task that ends when the quiet reload has
        // ended.
        CartController *held = cart.get();
        shipping = std::make_unique<ShippingController>(
            std::make_shared<ShippingService>(std::make_shared<ShippingRepository>(dio, guest)), messages, routes,
            ShippingController::CartHooks{[held] { held->getCartDataLoaded(); }, [held] { return reloadQuietly(held); }});
    }

    // Reads a line without a configuration, for tests that hand cart groups straight to the
    // shipping controller without loading a cart.
    CartModel lineOf(const Json &json) const { return CartModel::fromJson(JsonValue(json), nullptr); }
};

} // namespace

class TestCartController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cachedLinesShowBeforeTheRequest();
    void withoutARowTheListWaitsForTheAnswer();
    void quietLoadNeverSetsIsLoading();
    void oneRowAfterTwoFirstLoads();
    void rowWrittenOnlyOn200();
    void failedLoadKeepsTheLines_data();
    void failedLoadKeepsTheLines();
    void quantityChangeShowsTheMessageThenReloadsQuietly();
    void flagsFollowTheLineNotThePosition();
    void olderAnswerNeverUndoesANewerOne();
    void selectionReloadsBoth();
    void lineChangesAnsweredAfterTheSessionEndedSayNothing();
    void addToCartClosesOnlyItsSheet();
    void refusedAddIsShownAsAnError();
    void restockTellsTheProductPage();
    void oneRequestPerActionAtATime_data();
    void oneRequestPerActionAtATime();
    void forgettingTheCartDropsLinesRowAndLateAnswers();
    void inHouseLinesReadWithTheConfigurationGiven();

    void groupsAreAskedInTurn();
    void chosenMethodsDecideTheSelection();
    void inHouseFirstChosenDecides();
    void inHouseFailureLeavesTheListEmpty();
    void replacedLoadNeverFillsTheNewList();
    void choiceReloadsTheCartBeforeTheSheetCloses();
    void failedChoiceClosesThenReports();
    void failedChoicePutsBackTheBackendsChoice_data();
    void failedChoicePutsBackTheBackendsChoice();
    void selectionIsBoundsChecked();

private:
    // Each call builds a new pair of controllers, while the backend and the cache database stay
    // those of the running test. Two calls therefore act like two clients sharing one cache.
    std::unique_ptr<CartUnderTest> make(std::function<const ConfigModel *()> configuration = {})
    {
        return makeUnderTest<CartUnderTest>(std::move(configuration));
    }
};

void TestCartController::init()
{
    // A cart row left in the database would be shown by the next test's first load before its
    // request, so the reset comes before anything else.
    resetDatabaseForTests();
    QVERIFY(startBackend());
}

void TestCartController::cleanup()
{
    // The backend goes down before the database is reset, the reverse of the order in init().
    stopBackend();
    resetDatabaseForTests();
}

void TestCartController::cachedLinesShowBeforeTheRequest()
{
    putRow(kCart, Json::array({line(1), line(2)}));
    auto t = make();
    QSignalSpy changed(t->cart.get(), &ChangeNotifier::changed);
    QList<qint64> seen;
    // Starts at -1 so that a handler that was not run can't pass for one that saw no notification.
    int notifiedBefore = -1;
    CartController *cart = t->cart.get();
    // Runs when the request reaches the backend, so it records what the shopper sees while still
    // waiting for the answer.
    m_backend->on("GET", kCart, [&](const RecordedRequest &) {
        seen = ids(cart->cartList);
        notifiedBefore = int(changed.count());
        return FakeResponse::json(Json::array({line(3)}));
    });
    QCoro::waitFor(t->cart->getCartData());
    QCOMPARE(seen, (QList<qint64>{1, 2}));
    // Showing the cached lines is the one change announced by then; the start of the load adds no
    // notification of its own.
    QCOMPARE(notifiedBefore, 1);
    QCOMPARE(ids(t->cart->cartList), QList<qint64>{3});
    QCOMPARE(t->messages->toasts.size(), 0);
}

void TestCartController::inHouseLinesReadWithTheConfigurationGiven()
{
    // The in-house shop says of itself that it is open; the configuration decides.
    Json inHouse = line(1, 1, "g-1", 1);
    // Marks the line as the shop's own, with seller_is "admin" and seller id 1. Its shop data says
    // temporary_close 0 while the configuration below says status 1, so the value read tells which
    // of the two won.
    inHouse["seller_is"] = "admin";
    inHouse["shop"] = {{"seller_id", 1}, {"name", "Qorvel"}, {"vacation_status", 0}, {"temporary_close", 0}};
    putRow(kCart, Json::array({inHouse}));

    ConfigModel config;
    InhouseTemporaryClose closing;
    closing.status = 1;
    config.inhouse_temporary_close = closing;
    // The lambda captures this pointer by reference, so the test can swap the configuration after
    // the cart is built. It works because the cart asks its source again for each reading.
    const ConfigModel *given = &config;
    auto t = make([&given] { return given; });

    // Empty until the handler sees a line with a shop, so a missing shop fails the comparison
    // instead of counting as open.
    std::optional<bool> cachedClosed;
    CartController *cart = t->cart.get();
    m_backend->on("GET", kCart, [&](const RecordedRequest &) {
        if (!cart->cartList.empty() && cart->cartList.front().shop)
            cachedClosed = cart->cartList.front().shop->temporaryClose;
        // The configuration changes while the answer is on its way: the answer reads
        // with the one held when it comes.
        given = nullptr;
        return FakeResponse::json(Json::array({inHouse}));
    });
    QCoro::waitFor(t->cart->getCartData());
    // The cached line was read while the configuration was still there: status 1 overrides the
    // line's own 0, giving closed.
    QCOMPARE(cachedClosed, std::optional<bool>(true));
    QCOMPARE(t->cart->cartList.size(), size_t(1));
    QVERIFY(t->cart->cartList.front().shop);
    // The same line read from the answer, with the configuration now null, falls back to its own
    // temporary_close 0, giving open.
    QCOMPARE(t->cart->cartList.front().shop->temporaryClose, std::optional<bool>(false));
    QVERIFY(!t->cart->configuration());

    // A cart given no configuration source reads its in-house lines as open.
    auto bare = make();
    QCoro::waitFor(bare->cart->getCartData());
    QVERIFY(bare->cart->cartList.front().shop);
    QCOMPARE(bare->cart->cartList.front().shop->temporaryClose, std::optional<bool>(false));
}

void TestCartController::withoutARowTheListWaitsForTheAnswer()
{
    auto t = make();
    m_backend->onJson("GET", kCart, Json::array({line(1)}));
    // No row exists yet, so these lines come from the answer, which is also stored. The second
    // load below depends on that row.
    QCoro::waitFor(t->cart->getCartData());
    QList<qint64> seen;
    CartController *cart = t->cart.get();
    // The row holds line 1 now; a failing backend leaves what was shown and stored.
    m_backend->on("GET", kCart, [&](const RecordedRequest &) {
        seen = ids(cart->cartList);
        return FakeResponse::json(Json{{"message", "down"}}, 500);
    });
    QCoro::waitFor(t->cart->getCartData());
    QCOMPARE(seen, QList<qint64>{1});
    QCOMPARE(ids(t->cart->cartList), QList<qint64>{1});
}

void TestCartController::quietLoadNeverSetsIsLoading()
{
    auto t = make();
    // Takes one entry per request, so the quiet load and the full load can be told apart by
    // position in the list.
    QList<bool> loadingAtRequest;
    CartController *cart = t->cart.get();
    m_backend->on("GET", kCart, [&](const RecordedRequest &) {
        loadingAtRequest << cart->isLoading;
        return FakeResponse::json(Json::array());
    });
    QList<bool> loadingSeen;
    connect(cart, &ChangeNotifier::changed, this, [&] { loadingSeen << cart->isLoading; });
    QCoro::waitFor(t->cart->getCartData(false));
    QCOMPARE(loadingAtRequest, QList<bool>{false});
    // Checks the notifications as well as the request, because a listener would also show a
    // spinner that flashed up between the two.
    QVERIFY(!loadingSeen.contains(true));
    QCoro::waitFor(t->cart->getCartData(true));
    // The first entry is the quiet load and the second the full one, which does have isLoading set
    // while its request is open.
    QCOMPARE(loadingAtRequest, (QList<bool>{false, true}));
    QVERIFY(!t->cart->isLoading);
}

void TestCartController::oneRowAfterTwoFirstLoads()
{
    m_backend->onJson("GET", kCart, Json::array({line(1)}));
    auto first = make();
    auto second = make();
    // Both start before either has found a row.
    QCoro::Task<ApiResponse> a = first->cart->getCartData();
    QCoro::Task<ApiResponse> b = second->cart->getCartData();
    // QCoro tasks run as soon as they are called, up to their first suspension. Both loads are
    // therefore under way here, and waiting for one lets the other move on in the same event loop.
    QCoro::waitFor(std::move(a));
    QCoro::waitFor(std::move(b));
    // Counted with plain SQL, because reading by end point hands back a single row and could not
    // reveal a second one.
    QCOMPARE(rowsFor(kCart), 1);
    QCOMPARE(row(kCart)->root(), Json(Json::array({line(1)})));
}

void TestCartController::rowWrittenOnlyOn200()
{
    auto t = make();
    // 201 is a success status too, yet the cart takes only 200 as a cart: the line in this body is
    // neither stored nor shown.
    m_backend->onJson("GET", kCart, Json::array({line(1)}), 201);
    QCoro::waitFor(t->cart->getCartData());
    QVERIFY(!row(kCart));
    QVERIFY(t->cart->cartList.empty());
    m_backend->onJson("GET", kCart, Json::array({line(2)}));
    QCoro::waitFor(t->cart->getCartData());
    QCOMPARE(row(kCart)->root(), Json(Json::array({line(2)})));
}

void TestCartController::failedLoadKeepsTheLines_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})") << QByteArray("application/json");
    QTest::newRow("not a list") << 200 << QByteArray(R"({"cart":[]})") << QByteArray("application/json");
    QTest::newRow("an unreadable line")
        << 200 << QByteArray(Json::array({line(5), Json{{"id", 6}}}).dump().c_str()) << QByteArray("application/json");
    QTest::newRow("html page") << 200 << QByteArray("<html><body>Bad gateway</body></html>") << QByteArray("text/html");
    // A body cut off in the middle, sent with status 200 and a JSON content type, so that only the
    // parsing can find the fault.
    QTest::newRow("malformed json") << 200 << QByteArray("[{\"id\":") << QByteArray("application/json");
}

void TestCartController::failedLoadKeepsTheLines()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    putRow(kCart, Json::array({line(1), line(2)}));
    auto t = make();
    // Sends the body as raw text, since a malformed one could not be built as Json. The row's
    // values are captured by copy.
    m_backend->on("GET", kCart, [=](const RecordedRequest &) { return FakeResponse::text(body, status, contentType); });
    QSignalSpy changed(t->cart.get(), &ChangeNotifier::changed);
    QCoro::waitFor(t->cart->getCartData());
    QCOMPARE(ids(t->cart->cartList), (QList<qint64>{1, 2}));
    QVERIFY(!t->cart->isLoading);
    QCOMPARE(changed.count(), 2); // the cached lines, then the end of the load
    // One error toast in every row, including those whose status is 200 but whose body can't be
    // used.
    QCOMPARE(t->messages->errorTexts().size(), 1);
    QCOMPARE(row(kCart)->root(), Json(Json::array({line(1), line(2)})));
}

// Follows one change through its whole order: flag up, request, toast, quiet reload, flag down.
// The reload answers with quantity 3, so the final quantity proves that the reloaded lines are the
// ones on show.
void TestCartController::quantityChangeShowsTheMessageThenReloadsQuietly()
{
    auto t = make();
    m_backend->onJson("GET", kCart, Json::array({line(7, 1)}));
    QCoro::waitFor(t->cart->getCartData());
    QList<bool> loadingAtReload;
    QStringList toastsAtReload;
    CartController *cart = t->cart.get();
    RecordingMessageSink *messages = t->messages.get();
    m_backend->on("GET", kCart, [&](const RecordedRequest &) {
        loadingAtReload << cart->isLoading;
        toastsAtReload = messages->toastTexts();
        return FakeResponse::json(Json::array({line(7, 3)}));
    });
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/update"), Json{{"status", 1}, {"message", "Quantity updated"}});
    QList<bool> flagSeen;
    connect(cart, &ChangeNotifier::changed, this, [&] {
        if (!cart->cartList.empty())
            flagSeen << cart->cartList.front().increaseQuantityLoading;
    });
    const ApiResponse response = QCoro::waitFor(t->cart->updateCartProductQuantity(7, 3, true, 0));
    QVERIFY(response.isOk());
    // The first notification already carries the raised flag. value(0) gives false for an empty
    // list, so a missing notification fails here without an out-of-range access.
    QCOMPARE(flagSeen.value(0), true);
    // Copied inside the reload's handler, so this proves that the toast came before the reload's
    // request and not merely before the end.
    QCOMPARE(toastsAtReload, QStringList{QStringLiteral("Quantity updated")});
    QCOMPARE(loadingAtReload, QList<bool>{false});
    QCOMPARE(t->cart->cartList.front().quantity, qint64(3));
    QVERIFY(!t->cart->cartList.front().increaseQuantityLoading);
    QVERIFY(t->messages->errorTexts().isEmpty());

    // A 200 without a message shows nothing.
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/update"), Json{{"status", 1}});
    QCoro::waitFor(t->cart->updateCartProductQuantity(7, 2, false, 0));
    // The count is still 1, the toast of the first change, so the second change added none.
    QCOMPARE(t->messages->toasts.size(), 1);
}

void TestCartController::flagsFollowTheLineNotThePosition()
{
    auto t = make();
    m_backend->onJson("GET", kCart, Json::array({line(7), line(8)}));
    QCoro::waitFor(t->cart->getCartData());
    // The change of line 7 is slow and fails; meanwhile a reload puts line 8 first and
    // line 8's own change starts.
    m_backend->on("POST", QStringLiteral("/api/v1/cart/update"), [](const RecordedRequest &request) {
        FakeResponse answer = FakeResponse::json(Json{{"message", "no"}}, 500);
        answer.delayMs = request.json()["key"] == 7 ? 300 : 600;
        return answer;
    });
    QCoro::Task<ApiResponse> slow = t->cart->updateCartProductQuantity(7, 2, false, 0);
    // Checked without waiting: the flag is raised before the task first suspends, so a button can
    // be disabled in the same turn as the click.
    QVERIFY(t->cart->cartList[0].decreaseQuantityLoading);
    m_backend->onJson("GET", kCart, Json::array({line(8), line(7)}));
    QCoro::waitFor(t->cart->getCartData(false));
    QCOMPARE(ids(t->cart->cartList), (QList<qint64>{8, 7}));
    QCoro::Task<ApiResponse> pending = t->cart->updateCartProductQuantity(8, 2, true, 0);
    QVERIFY(t->cart->cartList[0].increaseQuantityLoading);
    QCoro::waitFor(std::move(slow));
    // Line 8's change is still on its way: its flag stays.
    QVERIFY(t->cart->cartList[0].increaseQuantityLoading);
    QVERIFY(!t->cart->cartList[1].decreaseQuantityLoading);

    // A line that a reload took away is left alone, and nothing breaks.
    m_backend->onJson("GET", kCart, Json::array());
    QCoro::waitFor(t->cart->getCartData(false));
    QCoro::waitFor(std::move(pending));
    QVERIFY(t->cart->cartList.empty());
}

// The first load is answered last. Its quantity of 1 is older than the 3 read after the change,
// and must not replace it on screen or in the cache.
void TestCartController::olderAnswerNeverUndoesANewerOne()
{
    auto t = make();
    int loads = 0;
    m_backend->on("GET", kCart, [&loads](const RecordedRequest &) {
        ++loads;
        // The first load gets quantity 1 after 400 ms, later ones get quantity 3 at once, so the
        // answers arrive in the reverse order of their requests.
        FakeResponse answer = FakeResponse::json(Json::array({line(7, loads == 1 ? 1 : 3)}));
        answer.delayMs = loads == 1 ? 400 : 0;
        return answer;
    });
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/update"), Json{{"message", "Quantity updated"}});
    QCoro::Task<ApiResponse> slowLoad = t->cart->getCartData();
    // Waits until the slow request has reached the backend. Otherwise the reload after the change
    // could be counted as load 1 and take the slow answer.
    QTRY_COMPARE(loads, 1);
    QCoro::waitFor(t->cart->updateCartProductQuantity(7, 3, true, 0));
    QCOMPARE(t->cart->cartList.front().quantity, qint64(3));
    QCoro::waitFor(std::move(slowLoad));
    QCOMPARE(t->cart->cartList.front().quantity, qint64(3));
    QCOMPARE(row(kCart)->root(), Json(Json::array({line(7, 3)})));
    // The late load's lines were dropped, but its end still has to bring isLoading down.
    QVERIFY(!t->cart->isLoading);
}

void TestCartController::selectionReloadsBoth()
{
    auto t = make();
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/select-cart-items"), Json{{"message", "ok"}});
    m_backend->onJson("GET", kCart, Json::array({line(7)}));
    m_backend->onJson("GET", kChosen, Json::array({chosen("g-1", "12")}));
    QSignalSpy changed(t->cart.get(), &ChangeNotifier::changed);
    QCoro::waitFor(t->cart->addRemoveCartSelectedItem({7}, true));
    // A lower bound: the test asks for notifications from the action without fixing how many there
    // are.
    QVERIFY(changed.count() >= 2);
    const RecordedRequest select = m_backend->requestsTo(QStringLiteral("/api/v1/cart/select-cart-items")).value(0);
    // Compared byte for byte, so the order of the keys counts too. The argument true is sent as
    // "checked".
    QCOMPARE(select.body, QByteArray(R"({"ids":[7],"action":"checked"})"));
    QCOMPARE(m_backend->countTo(kCart), 1);
    // This request comes from the shipping controller, which the cart reaches through the
    // refreshChosenShipping callback.
    QCOMPARE(m_backend->countTo(kChosen), 1);
    QCOMPARE(t->shipping->chosenShippingList.size(), size_t(1));
    // The backend sent the id as the string "12", and it is read as the number 12.
    QCOMPARE(t->shipping->chosenShippingList[0].shipping_method_id, qint64(12));
    QCOMPARE(ids(t->cart->cartList), QList<qint64>{7});

    // A refused selection reloads nothing.
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/select-cart-items"), Json{{"message", "no"}}, 403);
    QCoro::waitFor(t->cart->addRemoveCartSelectedItem({7}, false));
    QCOMPARE(m_backend->countTo(kCart), 1);
    QCOMPARE(t->messages->errorTexts().size(), 1);
}

// A quantity changed, a line removed and lines ticked while the customer signed out and
// another signed in: neither the answers' messages nor a failure shows, and neither the
// cart nor the chosen shipping is read again for them.
void TestCartController::lineChangesAnsweredAfterTheSessionEndedSayNothing()
{
    auto t = make();
    // Stands for the first customer's sign-in; the second token set further down marks the change
    // of session.
    t->dio->updateHeader(QStringLiteral("tok-salma"), std::nullopt);
    m_backend->onJson("GET", kCart, Json::array({line(7)}));
    m_backend->onJson("GET", kChosen, Json::array());
    QCoro::waitFor(t->cart->getCartData());
    // Builds a handler whose answer stays at the backend until releaseHeld(). Body and status are
    // copied into the inner lambda because the handler is used long after this call has returned.
    const auto held = [](Json body, int status) {
        return [body, status](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(body, status);
            answer.held = true;
            return answer;
        };
    };
    m_backend->on("POST", QStringLiteral("/api/v1/cart/update"), held(Json{{"status", 1}, {"message", "Quantity updated"}}, 200));
    // This one is a refusal while the other two succeed, so both the error path and the success
    // path are covered after the session has ended.
    m_backend->on("POST", QStringLiteral("/api/v1/cart/remove"), held(Json{{"message", "Refused"}}, 403));
    m_backend->on("POST", QStringLiteral("/api/v1/cart/select-cart-items"), held(Json{{"message", "ok"}}, 200));
    QCoro::Task<ApiResponse> quantity = t->cart->updateCartProductQuantity(7, 2, true, 0);
    QCoro::Task<void> removal = t->cart->removeFromCartAPI(7, 0);
    QCoro::Task<void> selection = t->cart->addRemoveCartSelectedItem({7}, false);
    // All three requests must be out before the cart is forgotten, or the test would not be about
    // late answers.
    QTRY_COMPARE(m_backend->heldCount(), 3);

    QCoro::waitFor(t->cart->forgetCart());
    t->dio->updateHeader(QStringLiteral("tok-omar"), std::nullopt);
    // Taken before the held answers are released, so a reload caused by one of them would raise
    // the count above this.
    const int cartsAsked = m_backend->countTo(kCart);
    QCOMPARE(m_backend->releaseHeld(), 3);
    // The backend answered 200, yet the caller gets a response that is not ok, so code after the
    // call doesn't treat the change as done for the new customer.
    QVERIFY(!QCoro::waitFor(std::move(quantity)).isOk());
    QCoro::waitFor(std::move(removal));
    QCoro::waitFor(std::move(selection));
    // Lets every open request finish first; a reload set off by a late answer would otherwise be
    // missed by the counts below.
    QTRY_COMPARE(t->sent->inFlight(), 0);

    QVERIFY(t->messages->toasts.isEmpty());
    QCOMPARE(m_backend->countTo(kCart), cartsAsked);
    QCOMPARE(m_backend->countTo(kChosen), 0);
    QVERIFY(t->cart->cartList.empty());
}

void TestCartController::addToCartClosesOnlyItsSheet()
{
    auto t = make();
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/add"), Json{{"status", 1}, {"message", "Added"}});
    m_backend->onJson("GET", kCart, Json::array({line(7)}));
    const OverlayHandle sheet = t->routes->showOverlayNamed(QStringLiteral("CartBottomSheet"));
    // The shopper closed the sheet and opened another one meanwhile.
    t->routes->closeOverlay(sheet);
    const OverlayHandle other = t->routes->showOverlayNamed(QStringLiteral("OtherSheet"));
    // Drops the calls made by the test itself, so the list below holds just what the controller
    // did.
    t->routes->calls.clear();

    QList<bool> loading;
    CartController *cart = t->cart.get();
    connect(cart, &ChangeNotifier::changed, this, [&] { loading << cart->addToCartLoading(); });
    CartModelBody body;
    body.id = 101;
    AddToCartOptions options;
    // The handle names the sheet that started the add. The controller closes by this handle and
    // not by whichever overlay is on top, which here is the other one.
    options.sheet = sheet;
    const ApiResponse response = QCoro::waitFor(t->cart->addToCartAPI(body, {}, {}, options));
    QVERIFY(response.isOk());
    QCOMPARE(loading.value(0), true);
    QCOMPARE(loading.value(1), false);
    // Only the sheet that asked is closed (already gone: nothing happens); nothing is popped.
    QCOMPARE(t->routes->calls.size(), 1);
    QCOMPARE(t->routes->calls[0].kind, RecordingNavigator::Kind::closeOverlay);
    QCOMPARE(t->routes->calls[0].handle, sheet);
    QVERIFY(t->routes->openOverlays.contains(other));
    QCOMPARE(t->messages->toasts.size(), 1);
    QCOMPARE(t->messages->toasts[0].text, QStringLiteral("Added"));
    QVERIFY(!t->messages->toasts[0].isError);
    // The full reload runs on its own.
    QTRY_COMPARE(ids(t->cart->cartList), QList<qint64>{7});
}

void TestCartController::refusedAddIsShownAsAnError()
{
    auto t = make();
    m_backend->onJson("GET", kCart, Json::array());
    // The request itself succeeds with HTTP 200; it is status 0 in the body that says the add was
    // refused.
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/add"), Json{{"status", 0}, {"message", "Out of stock"}});
    const ApiResponse response = QCoro::waitFor(t->cart->addToCartAPI(CartModelBody{}, {}, {}));
    // The response reports the request, not the outcome: it is ok although the shopper gets an
    // error toast.
    QVERIFY(response.isOk());
    QCOMPARE(t->messages->errorTexts(), QStringList{QStringLiteral("Out of stock")});
    QVERIFY(t->routes->calls.isEmpty()); // no sheet named, none closed

    // A failed request leaves the sheet and reports.
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/add"), Json{{"message", "down"}}, 500);
    const OverlayHandle sheet = t->routes->showOverlayNamed(QStringLiteral("CartBottomSheet"));
    AddToCartOptions options;
    options.sheet = sheet;
    QCoro::waitFor(t->cart->addToCartAPI(CartModelBody{}, {}, {}, options));
    QVERIFY(t->routes->openOverlays.contains(sheet));
    // One error from the refusal above and one from the failed request.
    QCOMPARE(t->messages->errorTexts().size(), 2);
    QVERIFY(!t->cart->addToCartLoading());
}

void TestCartController::restockTellsTheProductPage()
{
    auto t = make();
    m_backend->onJson("POST", QStringLiteral("/api/v1/cart/product-restock-request"),
                      Json{{"status", 1}, {"message", "We will tell you"}});
    QStringList told;
    // The callback receives the variation key given as the last argument of restockRequest, and
    // one call of it is expected.
    t->cart->setUpdateProductRestock([&told](const QString &key) { told << key; });
    const OverlayHandle sheet = t->routes->showOverlayNamed(QStringLiteral("CartBottomSheet"));
    QCoro::waitFor(t->cart->restockRequest(CartModelBody{}, sheet, {}, {}, QStringLiteral("Blue-XL")));
    QCOMPARE(told, QStringList{QStringLiteral("Blue-XL")});
    QVERIFY(!t->routes->openOverlays.contains(sheet));
    QCOMPARE(t->messages->toastTexts(), QStringList{QStringLiteral("We will tell you")});
    // Asking for a restock doesn't change the cart, so no reload follows, in contrast to adding.
    QCOMPARE(m_backend->countTo(kCart), 0);
}

void TestCartController::forgettingTheCartDropsLinesRowAndLateAnswers()
{
    auto t = make();
    m_backend->onJson("GET", kCart, Json::array({line(1), line(2)}));
    QCoro::waitFor(t->cart->getCartData());
    QVERIFY(row(kCart));
    // A load of the person who leaves is still on its way.
    m_backend->on("GET", kCart, [](const RecordedRequest &) {
        FakeResponse answer = FakeResponse::json(Json::array({line(1), line(2), line(3)}));
        answer.delayMs = 300;
        return answer;
    });
    QCoro::Task<ApiResponse> late = t->cart->getCartData();
    // The count of 2 is the first load plus the late one. The late request has to be out before
    // the cart is forgotten.
    QTRY_COMPARE(m_backend->countTo(kCart), 2);
    QCoro::waitFor(t->cart->forgetCart());
    QVERIFY(t->cart->cartList.empty());
    QVERIFY(!row(kCart));
    // Its answer holds three lines and comes after the forgetting. Stored, it would show the
    // leaving person's cart to whoever signs in next, so neither the list nor the row may take it.
    QCoro::waitFor(std::move(late));
    QVERIFY(t->cart->cartList.empty());
    QVERIFY(!row(kCart));
    QVERIFY(!t->cart->isLoading);
}

void TestCartController::groupsAreAskedInTurn()
{
    auto t = make();
    m_backend->onJson("GET", kChosen, Json::array());
    ShippingController *shipping = t->shipping.get();
    QList<int> filledAtRequest;
    QList<bool> loadingAtRequest;
    // The handler reads the shipping list on every request, so the list has to exist, with its
    // entries still empty, before the first group is asked.
    m_backend->on("GET", QStringLiteral("/api/v1/shipping-method/by-seller/*"), [&](const RecordedRequest &request) {
        int filled = 0;
        for (const ShippingModel &entry : *shipping->shippingList)
            filled += entry.shippingMethodList.empty() ? 0 : 1;
        filledAtRequest << filled;
        loadingAtRequest << shipping->isLoading;
        // Splitting the path at the slashes gives an empty part 0, then api, v1, shipping-method,
        // by-seller and, as part 5, the seller id. Seller 3 is thus offered methods 31 and 32.
        const qint64 seller = request.path.section(QLatin1Char('/'), 5, 5).toLongLong();
        return FakeResponse::json(Json::array({method(seller * 10 + 1), method(seller * 10 + 2)}));
    });
    t->cart->setCartData();
    // The first group has two lines but one seller and leads to one request, so three groups make
    // three requests.
    std::vector<std::vector<CartModel>> groups{{t->lineOf(line(1, 1, "g-1", 1)), t->lineOf(line(2, 1, "g-1", 1))},
                                               {t->lineOf(line(3, 1, "g-2", 2))},
                                               {t->lineOf(line(4, 1, "g-3", 3))}};
    QCoro::waitFor(t->shipping->getShippingMethod(groups));
    QVERIFY(!t->cart->shippingFetchPending);
    // One request after the other, each after the previous answer was in; loading ends
    // with the first answer.
    QCOMPARE(filledAtRequest, (QList<int>{0, 1, 2}));
    QCOMPARE(loadingAtRequest, (QList<bool>{true, false, false}));
    QCOMPARE(t->shipping->shippingList->size(), size_t(3));
    QCOMPARE((*t->shipping->shippingList)[2].shippingMethodList[0].id, std::optional<qint64>(31));
    // Group g-2 belongs to seller 2, whose second method is 2 * 10 + 2 = 22.
    QCOMPARE(t->shipping->shippingFor(QStringLiteral("g-2"))->shippingMethodList[1].id, std::optional<qint64>(22));
    // An unknown group gives nothing back, so callers have to check before they use the result.
    QVERIFY(!t->shipping->shippingFor(QStringLiteral("g-9")));
}

void TestCartController::chosenMethodsDecideTheSelection()
{
    auto t = make();
    // g-1 chose an offered method, g-2 one no longer offered, g-3 nothing.
    m_backend->onJson("GET", kChosen, Json::array({chosen("g-2", 99), chosen("g-1", "12")}));
    m_backend->on("GET", QStringLiteral("/api/v1/shipping-method/by-seller/*"), [](const RecordedRequest &request) {
        const qint64 seller = request.path.section(QLatin1Char('/'), 5, 5).toLongLong();
        // The second method costs "7.5", sent as a string, and must come out as the amount 7.5 in
        // the last check.
        return FakeResponse::json(Json::array({method(seller * 10 + 1), method(seller * 10 + 2, "7.5")}));
    });
    std::vector<std::vector<CartModel>> groups{{t->lineOf(line(1, 1, "g-1", 1))},
                                               {t->lineOf(line(2, 1, "g-2", 2))},
                                               {t->lineOf(line(3, 1, "g-3", 3))}};
    QCoro::waitFor(t->shipping->getShippingMethod(groups));
    // Seller 1 offers 11 and 12. The choice "12" is the second, hence index 1, though g-1 comes
    // second in the chosen list: entries are matched by group, not by position.
    QCOMPARE(t->shipping->shippingFor(QStringLiteral("g-1"))->shippingIndex, 1);
    // Method 99 is not among 21 and 22, so the group counts as having nothing selected, which is
    // -1.
    QCOMPARE(t->shipping->shippingFor(QStringLiteral("g-2"))->shippingIndex, -1);
    QCOMPARE(t->shipping->shippingFor(QStringLiteral("g-3"))->shippingIndex, -1);
    QCOMPARE(t->shipping->shippingFor(QStringLiteral("g-1"))->chosenMethod()->cost, std::optional<Money>(7.5_money));
}

void TestCartController::inHouseFirstChosenDecides()
{
    auto t = make();
    // The first entry names another group and method 2, the second names the in-house group and
    // method 3. The result tells which rule applies: index 1 is method 2, so the first entry
    // counts whatever its group.
    m_backend->onJson("GET", kChosen, Json::array({chosen("g-other", "2"), chosen(ShippingController::allCartGroup.toUtf8().constData(), 3)}));
    m_backend->onJson("GET", QStringLiteral("/api/v1/shipping-method/by-seller/1/admin"),
                      Json::array({method(1), method(2, "12.50"), method(3, "0")}));
    QCoro::waitFor(t->shipping->getAdminShippingMethodList());
    QCOMPARE(t->shipping->shippingList->size(), size_t(1));
    QCOMPARE(t->shipping->shippingList->front().shippingIndex, 1);
    QCOMPARE(t->shipping->shippingFor(ShippingController::allCartGroup)->shippingMethodList.size(), size_t(3));
    QVERIFY(!t->shipping->isLoading);
}

void TestCartController::inHouseFailureLeavesTheListEmpty()
{
    auto t = make();
    m_backend->onJson("GET", kChosen, Json::array());
    m_backend->onJson("GET", QStringLiteral("/api/v1/shipping-method/by-seller/1/admin"), Json{{"message", "down"}}, 500);
    QCoro::waitFor(t->shipping->getAdminShippingMethodList());
    // After a failure the list exists and is empty, which differs from having no list at all
    // before a load.
    QVERIFY(t->shipping->shippingList && t->shipping->shippingList->empty());
    QCOMPARE(t->messages->errorTexts().size(), 1);

    // An unreadable element fails the answer as a whole.
    m_backend->onJson("GET", QStringLiteral("/api/v1/shipping-method/by-seller/1/admin"),
                      Json::array({method(1), method(2, "free")}));
    // Method 1 reads well, but the cost "free" is not an amount, so not even method 1 is shown.
    QCoro::waitFor(t->shipping->getAdminShippingMethodList());
    QVERIFY(t->shipping->shippingList->empty());
    QCOMPARE(t->messages->errorTexts().size(), 2);
}

void TestCartController::replacedLoadNeverFillsTheNewList()
{
    auto t = make();
    m_backend->onJson("GET", kChosen, Json::array());
    m_backend->on("GET", QStringLiteral("/api/v1/shipping-method/by-seller/*"), [](const RecordedRequest &request) {
        const qint64 seller = request.path.section(QLatin1Char('/'), 5, 5).toLongLong();
        FakeResponse answer = FakeResponse::json(Json::array({method(seller * 10 + 1)}));
        // Only the replaced load asks seller 1, so its answer arrives about 300 ms later, when the
        // new list is already filled.
        answer.delayMs = seller == 1 ? 300 : 0;
        return answer;
    });
    QCoro::Task<void> old = t->shipping->getShippingMethod({{t->lineOf(line(1, 1, "g-1", 1))}});
    // The old load must have sent its request before the new one starts, or there would be no late
    // answer to ignore.
    QTRY_COMPARE(m_backend->countTo(QStringLiteral("/api/v1/shipping-method/by-seller/1/seller")), 1);
    QCoro::waitFor(t->shipping->getShippingMethod({{t->lineOf(line(2, 1, "g-2", 2))}, {t->lineOf(line(3, 1, "g-3", 3))}}));
    // Waits for the old load to end, giving its answer the chance to do damage before the list is
    // checked.
    QCoro::waitFor(std::move(old));
    QCOMPARE(t->shipping->shippingList->size(), size_t(2));
    QCOMPARE((*t->shipping->shippingList)[0].cartGroupId, QStringLiteral("g-2"));
    // An old answer written by position would have put method 11 into this first entry; 21 shows
    // that it stayed out.
    QCOMPARE((*t->shipping->shippingList)[0].shippingMethodList[0].id, std::optional<qint64>(21));
    QCOMPARE((*t->shipping->shippingList)[1].shippingMethodList[0].id, std::optional<qint64>(31));
}

void TestCartController::choiceReloadsTheCartBeforeTheSheetCloses()
{
    auto t = make();
    RecordingNavigator *routes = t->routes.get();
    const OverlayHandle sheet = routes->showOverlayNamed(QStringLiteral("ShippingMethodBottomSheet"));
    QList<bool> sheetOpenAtReload;
    QList<bool> sheetOpenAtChosen;
    m_backend->on("GET", kCart, [&](const RecordedRequest &) {
        sheetOpenAtReload << routes->openOverlays.contains(sheet);
        return FakeResponse::json(Json::array({line(1)}));
    });
    m_backend->on("GET", kChosen, [&](const RecordedRequest &) {
        sheetOpenAtChosen << routes->openOverlays.contains(sheet);
        return FakeResponse::json(Json::array({chosen("g-1", 12)}));
    });
    m_backend->onJson("POST", QStringLiteral("/api/v1/shipping-method/choose-for-order"), Json{{"message", "saved"}});
    QCoro::waitFor(t->shipping->addShippingMethod(12, QStringLiteral("g-1"), sheet));
    // One cart request, made while the sheet was still open. It comes through reloadQuietly(),
    // which the shipping controller waits for before it closes the sheet.
    QCOMPARE(sheetOpenAtReload, QList<bool>{true});
    QVERIFY(!routes->openOverlays.contains(sheet));
    // The toast text is the app's own key, not the "saved" that the backend sent.
    QCOMPARE(t->messages->toastTexts(), QStringList{QStringLiteral("shipping_method_added_successfully")});
    QVERIFY(!t->shipping->isLoading);
    // The chosen methods are read again after the sheet has closed and may still be under way when
    // addShippingMethod returns, hence the waiting comparison.
    QTRY_COMPARE(sheetOpenAtChosen, QList<bool>{false});
    QTRY_COMPARE(t->shipping->chosenShippingList.size(), size_t(1));
    // Compared byte for byte: the method id, the fixed guest id and the group, in this order.
    QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/shipping-method/choose-for-order")).value(0).body,
             QByteArray(R"({"id":12,"guest_id":"g-5","cart_group_id":"g-1"})"));
}

void TestCartController::failedChoiceClosesThenReports()
{
    auto t = make();
    const OverlayHandle sheet = t->routes->showOverlayNamed(QStringLiteral("ShippingMethodBottomSheet"));
    m_backend->onJson("POST", QStringLiteral("/api/v1/shipping-method/choose-for-order"), Json{{"message", "no"}}, 500);
    QCoro::waitFor(t->shipping->addShippingMethod(12, QStringLiteral("g-1"), sheet));
    // The sheet closes even though the choice failed, unlike a failed add to the cart, which
    // leaves its sheet open.
    QVERIFY(!t->routes->openOverlays.contains(sheet));
    QCOMPARE(t->messages->errorTexts().size(), 1);
    QCOMPARE(m_backend->countTo(kCart), 0);
    QVERIFY(!t->shipping->isLoading);
}

void TestCartController::failedChoicePutsBackTheBackendsChoice_data()
{
    QTest::addColumn<Json>("chosenList");
    QTest::addColumn<bool>("inHouse");
    // The index expected after the refusal, counted among the three offered methods, with -1 for
    // none selected.
    QTest::addColumn<int>("restored");

    QTest::newRow("seller-wise, chosen before") << Json::array({chosen("g-1", 11)}) << false << 0;
    // The one entry belongs to g-2, so it must not count as a choice for g-1 although method 11 is
    // offered there.
    QTest::newRow("seller-wise, nothing chosen") << Json::array({chosen("g-2", 11)}) << false << -1;
    // In-house shipping takes the first entry whatever its group: method 2 of 1, 2, 3 is index 1.
    QTest::newRow("in-house, the first entry decides") << Json::array({chosen("g-9", 2)}) << true << 1;
    QTest::newRow("in-house, nothing chosen") << Json::array() << true << -1;
}

void TestCartController::failedChoicePutsBackTheBackendsChoice()
{
    QFETCH(Json, chosenList);
    QFETCH(bool, inHouse);
    QFETCH(int, restored);
    auto t = make();
    m_backend->onJson("GET", kChosen, chosenList);
    // One route answers both kinds of load. Methods 1 to 3 or 11 to 13 are offered, so the ids in
    // the chosen list match just their own kind.
    m_backend->onJson("GET", QStringLiteral("/api/v1/shipping-method/by-seller/*"),
                      Json::array({method(inHouse ? 1 : 11), method(inHouse ? 2 : 12), method(inHouse ? 3 : 13)}));
    if (inHouse)
        QCoro::waitFor(t->shipping->getAdminShippingMethodList());
    else
        QCoro::waitFor(t->shipping->getShippingMethod({{t->lineOf(line(1, 1, "g-1", 1))}}));
    const QString group = inHouse ? ShippingController::allCartGroup : QStringLiteral("g-1");
    QCOMPARE(t->shipping->shippingFor(group)->shippingIndex, restored);

    // The sheet marks its row, then the backend refuses it.
    t->shipping->setSelectedShippingMethod(2, 0);
    // Index 2 differs from each restored value in the table (0, 1 and -1), so putting the choice
    // back is visible in every row.
    QCOMPARE(t->shipping->shippingFor(group)->shippingIndex, 2);
    m_backend->onJson("POST", QStringLiteral("/api/v1/shipping-method/choose-for-order"), Json{{"message", "no"}}, 403);
    // Created after the row was marked, so it counts the notifications of the refused choice and
    // not that of the marking.
    QSignalSpy changed(t->shipping.get(), &ChangeNotifier::changed);
    QCoro::waitFor(t->shipping->addShippingMethod(13, group));
    QCOMPARE(t->shipping->shippingFor(group)->shippingIndex, restored);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(t->messages->errorTexts().size(), 1);
}

void TestCartController::selectionIsBoundsChecked()
{
    auto t = make();
    QSignalSpy changed(t->shipping.get(), &ChangeNotifier::changed);
    t->shipping->setSelectedShippingMethod(0, 0); // no list yet
    m_backend->onJson("GET", kChosen, Json::array());
    // Seller 4 is the default of line(), which is why the load below asks this path.
    m_backend->onJson("GET", QStringLiteral("/api/v1/shipping-method/by-seller/4/seller"), Json::array({method(1), method(2)}));
    QCoro::waitFor(t->shipping->getShippingMethod({{t->lineOf(line(1))}}));
    // Drops the notifications of the load, so the final count covers the selections alone.
    changed.clear();
    t->shipping->setSelectedShippingMethod(1, 0);
    QCOMPARE((*t->shipping->shippingList)[0].shippingIndex, 1);
    // The method index comes first, the group's position second. With two methods, index 2 is one
    // past the end; the next two calls name a group past the end and a negative one.
    t->shipping->setSelectedShippingMethod(2, 0);
    t->shipping->setSelectedShippingMethod(0, 1);
    t->shipping->setSelectedShippingMethod(0, -1);
    QCOMPARE((*t->shipping->shippingList)[0].shippingIndex, 1);
    // The one valid selection notified; the three refused ones neither changed the index nor
    // announced anything.
    QCOMPARE(changed.count(), 1);
}

QORVEL_TEST_MAIN(TestCartController)
void TestCartController::oneRequestPerActionAtATime_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // This and the next column are the requests expected at the backend: a repeat of the same
    // action gives one, two different actions give one each.
    QTest::addColumn<int>("adds");
    QTest::addColumn<int>("restocks");
    QTest::newRow("a double click on add") << QStringLiteral("add") << QStringLiteral("add") << 1 << 0;
    QTest::newRow("restock asked twice") << QStringLiteral("restock") << QStringLiteral("restock") << 0 << 1;
    QTest::newRow("an add while a restock runs") << QStringLiteral("restock") << QStringLiteral("add") << 1 << 1;
    QTest::newRow("a restock while an add runs") << QStringLiteral("add") << QStringLiteral("restock") << 1 << 1;
}

void TestCartController::oneRequestPerActionAtATime()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, adds);
    QFETCH(int, restocks);
    const QString add = QStringLiteral("/api/v1/cart/add");
    const QString restock = QStringLiteral("/api/v1/cart/product-restock-request");
    for (const QString &path : {add, restock}) {
        m_backend->on("POST", path, [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"status", 1}, {"message", "Done"}});
            // Held answers keep the first action running while the second one starts, however fast
            // the machine is.
            response.held = true;
            return response;
        });
    }
    m_backend->onJson("GET", kCart, Json::array());
    auto t = make();
    CartController *cart = t->cart.get();
    const auto start = [cart](const QString &kind) {
        CartModelBody body;
        body.id = 101;
        return kind == QLatin1String("add") ? cart->addToCartAPI(body, {}, {})
                                            : cart->restockRequest(body, {}, {}, {}, QStringLiteral("Blue-XL"));
    };
    QCoro::Task<ApiResponse> one = start(first);
    QCoro::Task<ApiResponse> two = start(second); // the second click, in the same turn
    // Stops as soon as the expected number is held; a surplus request that arrived later would be
    // caught by the counts further down.
    QTRY_COMPARE(m_backend->heldCount(), adds + restocks);
    // Each action has its own flag, so a running restock must not make the add button look busy,
    // nor the reverse.
    QCOMPARE(cart->addToCartLoading(), adds == 1);
    QCOMPARE(cart->restockLoading(), restocks == 1);
    QCOMPARE(m_backend->releaseHeld(), adds + restocks);
    QVERIFY(QCoro::waitFor(std::move(one)).isOk());
    // One of the same kind is refused without a word; one of the other kind goes.
    QCOMPARE(QCoro::waitFor(std::move(two)).isOk(), first != second);
    QCOMPARE(m_backend->countTo(add), adds);
    QCOMPARE(m_backend->countTo(restock), restocks);
    QVERIFY(t->messages->errorTexts().isEmpty());
    QVERIFY(!cart->addToCartLoading() && !cart->restockLoading());

    // Once it has ended, the next one goes.
    QCoro::Task<ApiResponse> again = start(second);
    // The earlier answers were released, so the one now held belongs to the new request.
    QTRY_COMPARE(m_backend->heldCount(), 1);
    m_backend->releaseHeld();
    QVERIFY(QCoro::waitFor(std::move(again)).isOk());
    // One request of this kind from the first round plus the new one makes 2, in all four rows.
    QCOMPARE(m_backend->countTo(second == QLatin1String("add") ? add : restock), 2);
    // An add starts a cart reload that its own task doesn't wait for. This lets the reload finish
    // before the controllers are destroyed.
    QTRY_VERIFY(!cart->isLoading);
}

#include "tst_cart_controller.moc"
