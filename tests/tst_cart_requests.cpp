// The cart's and the shipping choice's requests as the registry wires them: method,
// path, query and body bytes in key order, and which of them carry the guest id.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

// Drives the cart and shipping controllers, built by the real registry, against a local fake HTTP
// backend and compares the requests that arrive there. Each case begins with init, which starts a
// fresh backend, writes its address to the settings before the registry is built, and then
// attaches a navigator through which the controllers are looked up. A case awaits controller calls
// one after another with QCoro::waitFor and afterwards reads the backend's recording, by order or
// by path. cleanup undoes the setup, so no registry, database or backend passes from one case to
// the next.
Q_DECLARE_METATYPE(CartModelBody)
Q_DECLARE_METATYPE(std::vector<ChoiceOptions>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The seller pair matters to the path checks: seller_id 4 with seller_is "seller" ends up as
// by-seller/4/seller. The id is what the cart calls send as "key" or in "ids".
Json cartLine(qint64 id, const char *group = "g-1")
{
    return {{"id", id},     {"product_id", 101}, {"seller_id", 4}, {"seller_is", "seller"},
            {"price", 10},  {"quantity", 1},     {"discount", 0},  {"tax", 0},
            {"cart_group_id", group}};
}

// The name doubles as the title here; it is the name that turns up as a key in the request body,
// with the value picked from the list by index.
ChoiceOptions option(const char *name, QStringList values)
{
    ChoiceOptions choice;
    choice.name = QString::fromLatin1(name);
    choice.title = QString::fromLatin1(name);
    choice.options = std::move(values);
    return choice;
}

// The question mark is added only for a non-empty query, so comparing with a bare path also proves
// that nothing was sent as a query.
QString fullPath(const RecordedRequest &request)
{
    return request.rawQuery.isEmpty() ? request.path : request.path + QLatin1Char('?') + request.rawQuery;
}

} // namespace

class TestCartRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyRequestAsSent();
    void guestIdAtCallTime_data();
    void guestIdAtCallTime();
    void addBody_data();
    void addBody();
    void bySellerPathIsOneSegment();

private:
    // Looked up on each call rather than kept, because init and cleanup reset both the context and
    // the registry. They work only after init has attached the navigator.
    CartController *cart() { return navigatorKey.currentContext()->read<CartController>(); }
    ShippingController *shipping() { return navigatorKey.currentContext()->read<ShippingController>(); }
    AuthController *auth() { return navigatorKey.currentContext()->read<AuthController>(); }
    // Waits until the token is saved, so a request made after this call already belongs to a
    // signed-in user.
    void signIn() { QCoro::waitFor(sl.get<AuthServiceInterface>()->saveUserToken(QStringLiteral("token-9"))); }
    void answerEverything();

    // Replaced for each case. The navigator below is a plain pointer that navigatorKey is merely
    // told about; cleanup deletes it.
    std::unique_ptr<FakeBackend> m_backend;
    Navigator *m_navigator = nullptr;
};

void TestCartRequests::initTestCase()
{
}

// The order matters: old data is wiped, the backend has to be running before its address is known,
// the address must be stored before the registry is built, and the navigator comes after the
// registry.
void TestCartRequests::init()
{
    TestEnv::wipeUserData();
    resetDatabaseForTests();
    // A server of its own for each case: answers that earlier cases left on their way
    // (reloads nobody awaits) never land here.
    m_backend = std::make_unique<FakeBackend>();
    QVERIFY(m_backend->start());
    const QString path = SettingsStore::defaultPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings stored(path, QSettings::IniFormat);
    stored.setValue(QString::fromLatin1(AppConstants::baseUrlKey), m_backend->baseUrl());
    // The settings object lives until init returns, which is after the registry has been built, so
    // the address is written to the file here instead of being left to the destructor.
    stored.sync();
    navigatorKey.reset();
    sl.reset();
    QString error;
    // The leading colons pick the global init that fills the registry; without them the name would
    // find this class's own slot.
    QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
    m_navigator = new Navigator;
    navigatorKey.attach().setNavigator(m_navigator);
    answerEverything();
}

// The context and the registry go first, while the navigator and the backend they were set up with
// still exist.
void TestCartRequests::cleanup()
{
    navigatorKey.reset();
    sl.reset();
    delete m_navigator;
    m_navigator = nullptr;
    m_backend.reset();
    resetDatabaseForTests();
}

// Gives each route used by the cases a plain success. The cart answers with one line of id 7,
// which is why the cases pass id 7 together with position 0; the two shipping lists are empty.
void TestCartRequests::answerEverything()
{
    m_backend->onJson("GET", QStringLiteral("/api/v1/cart"), Json::array({cartLine(7)}));
    for (const char *path : {"/api/v1/cart/remove", "/api/v1/cart/update", "/api/v1/cart/select-cart-items",
                             "/api/v1/cart/add", "/api/v1/cart/product-restock-request",
                             "/api/v1/shipping-method/choose-for-order"})
        m_backend->onJson("POST", QString::fromLatin1(path), Json{{"status", 1}, {"message", "done"}});
    m_backend->onJson("GET", QStringLiteral("/api/v1/shipping-method/chosen"), Json::array());
    m_backend->onJson("GET", QStringLiteral("/api/v1/shipping-method/by-seller/*"), Json::array());
}

void TestCartRequests::everyRequestAsSent()
{
    // The space and the plus tell the two encodings apart: the query must carry g%2077%2B, while
    // the JSON bodies keep "g 77+" as it is.
    sl.get<AuthServiceInterface>()->saveGuestId(QStringLiteral("g 77+"));
    QCoro::waitFor(cart()->getCartData());
    QCoro::waitFor(cart()->updateCartProductQuantity(7, 3, true, 0));
    m_backend->clearRequests();

    QCoro::waitFor(cart()->removeFromCartAPI(7, 0));
    QCoro::waitFor(cart()->addRemoveCartSelectedItem({7, 8}, false));
    CartModelBody body;
    body.id = 101;
    body.quantity = 2;
    QCoro::waitFor(cart()->addToCartAPI(body, {}, {}));
    QCoro::waitFor(cart()->restockRequest(body, {}, {}, {}, QString()));
    QCoro::waitFor(shipping()->addShippingMethod(12, QStringLiteral("g-1")));
    // The argument is a list of groups, each a list of lines; here one group with one line, so a
    // single by-seller request is expected.
    QCoro::waitFor(shipping()->getShippingMethod({{CartModel::fromJson(JsonValue(cartLine(7)), nullptr)}}));

    // Reloads started without waiting land too; only the requests of the calls count.
    QList<RecordedRequest> sent;
    for (const RecordedRequest &request : m_backend->requests()) {
        if (request.path != QLatin1String("/api/v1/cart") && request.path != QLatin1String("/api/v1/shipping-method/chosen"))
            sent << request;
    }
    // Five posts and one get. A mismatch ends the case here, so the indexing up to sent[5] below
    // stays within the list.
    QCOMPARE(sent.size(), 6);
    // In the order of the calls above, which holds because each call is awaited before the next
    // starts. The bodies are compared byte by byte, so a key in another place fails even if the
    // JSON means the same. The selection is the one without a guest id, and false becomes
    // "unchecked".
    const QList<std::pair<QString, QByteArray>> expected{
        {QStringLiteral("/api/v1/cart/remove"), R"({"_method":"delete","guest_id":"g 77+","key":7})"},
        {QStringLiteral("/api/v1/cart/select-cart-items"), R"({"ids":[7,8],"action":"unchecked"})"},
        {QStringLiteral("/api/v1/cart/add"),
         R"({"id":101,"guest_id":"g 77+","variant":null,"quantity":2,"buy_now":0,"shipping_method_exist":null,"shipping_method_id":null})"},
        {QStringLiteral("/api/v1/cart/product-restock-request"),
         R"({"id":101,"guest_id":"g 77+","variant":null,"quantity":2,"buy_now":0,"shipping_method_exist":null,"shipping_method_id":null})"},
        {QStringLiteral("/api/v1/shipping-method/choose-for-order"), R"({"id":12,"guest_id":"g 77+","cart_group_id":"g-1"})"},
    };
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(sent[i].method, QByteArray("POST"));
        QCOMPARE(sent[i].path, expected[i].first);
        QVERIFY(sent[i].rawQuery.isEmpty());
        QCOMPARE(sent[i].body, expected[i].second);
    }
    QCOMPARE(sent[5].method, QByteArray("GET"));
    QCOMPARE(fullPath(sent[5]), QStringLiteral("/api/v1/shipping-method/by-seller/4/seller"));
    QVERIFY(sent[5].body.isEmpty());

    // The loads: the guest id encoded in the query, decoded as stored.
    const RecordedRequest load = m_backend->requestsTo(QStringLiteral("/api/v1/cart")).value(0);
    QCOMPARE(load.method, QByteArray("GET"));
    QCOMPARE(load.rawQuery, QStringLiteral("guest_id=g%2077%2B"));
    QCOMPARE(load.queryValue(QStringLiteral("guest_id")), QStringLiteral("g 77+"));
    QVERIFY(load.body.isEmpty());
    const RecordedRequest chosen = m_backend->requestsTo(QStringLiteral("/api/v1/shipping-method/chosen")).value(0);
    QCOMPARE(chosen.queryValue(QStringLiteral("guest_id")), QStringLiteral("g 77+"));
}

// Crosses being signed in with having a stored guest id. Signing in does not change the id sent,
// and with nothing stored both kinds of user send "1".
void TestCartRequests::guestIdAtCallTime_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("storedGuestId");
    QTest::addColumn<QString>("sentGuestId");
    QTest::newRow("guest") << false << QStringLiteral("4711") << QStringLiteral("4711");
    QTest::newRow("signed in, guest id kept") << true << QStringLiteral("4711") << QStringLiteral("4711");
    QTest::newRow("signed in, no guest id") << true << QString() << QStringLiteral("1");
    QTest::newRow("nothing stored") << false << QString() << QStringLiteral("1");
}

// The id is stored after the registry has been built, so a value captured while wiring the
// services would show up as a wrong id in these requests.
void TestCartRequests::guestIdAtCallTime()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, storedGuestId);
    QFETCH(QString, sentGuestId);
    if (signedIn)
        signIn();
    // The rows without an id clear it explicitly, so they do not depend on what startup or signing
    // in left behind.
    if (!storedGuestId.isEmpty())
        sl.get<AuthServiceInterface>()->saveGuestId(storedGuestId);
    else
        sl.get<AuthServiceInterface>()->clearGuestId();
    QCOMPARE(auth()->isLoggedIn(), signedIn);

    QCoro::waitFor(cart()->getCartData());
    QCoro::waitFor(cart()->updateCartProductQuantity(7, 2, false, 0));
    QCoro::waitFor(cart()->addRemoveCartSelectedItem({7}, true));
    QCoro::waitFor(shipping()->getChosenShippingMethod());
    QCoro::waitFor(shipping()->getAdminShippingMethodList());
    QCoro::waitFor(shipping()->addShippingMethod(1, QStringLiteral("all_cart_group")));

    QCOMPARE(auth()->getGuestToken(), sentGuestId);
    // Covers each recorded load, the awaited one as well as reloads started by the other calls,
    // and compares the whole query so that no further parameter slips in.
    for (const RecordedRequest &request : m_backend->requestsTo(QStringLiteral("/api/v1/cart")))
        QCOMPARE(request.rawQuery, QStringLiteral("guest_id=") + sentGuestId);
    for (const RecordedRequest &request : m_backend->requestsTo(QStringLiteral("/api/v1/shipping-method/chosen")))
        QCOMPARE(request.rawQuery, QStringLiteral("guest_id=") + sentGuestId);
    // Read as a string on purpose: an id sent as a JSON number would not pass.
    QCOMPARE(QString::fromStdString(m_backend->requestsTo(QStringLiteral("/api/v1/cart/update")).value(0).json()["guest_id"].get<std::string>()),
             sentGuestId);
    QCOMPARE(QString::fromStdString(
                 m_backend->requestsTo(QStringLiteral("/api/v1/shipping-method/choose-for-order")).value(0).json()["guest_id"].get<std::string>()),
             sentGuestId);
    // The selection and the methods of a seller carry none.
    const RecordedRequest select = m_backend->requestsTo(QStringLiteral("/api/v1/cart/select-cart-items")).value(0);
    QVERIFY(!select.json().contains("guest_id"));
    QVERIFY(select.rawQuery.isEmpty());
    // The admin's list goes through the same by-seller route, with 1 and "admin" in place of a
    // seller's id and kind.
    const RecordedRequest bySeller = m_backend->requestsTo(QStringLiteral("/api/v1/shipping-method/by-seller/1/admin")).value(0);
    QCOMPARE(bySeller.method, QByteArray("GET"));
    QVERIFY(bySeller.rawQuery.isEmpty());
    // The token goes along when signed in.
    QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/cart")).value(0).header("Authorization").contains("token-9"),
             signedIn);
}

void TestCartRequests::addBody_data()
{
    QTest::addColumn<bool>("restock");
    QTest::addColumn<CartModelBody>("body");
    QTest::addColumn<std::vector<ChoiceOptions>>("options");
    QTest::addColumn<std::vector<int>>("indexes");
    QTest::addColumn<QByteArray>("expected");

    // Left without its closing brace so that each row can append its own keys. The guest id is "1"
    // because init wiped the data and these cases store none.
    const QByteArray fixed = R"({"id":101,"guest_id":"1","variant":null,"quantity":2,"buy_now":0,"shipping_method_exist":null,"shipping_method_id":null)";
    CartModelBody plain;
    plain.id = 101;
    plain.quantity = 2;
    QTest::newRow("no options") << false << plain << std::vector<ChoiceOptions>() << std::vector<int>() << fixed + "}";

    CartModelBody coloured = plain;
    coloured.colorName = QStringLiteral("Teal");
    coloured.color = QStringLiteral("#1B5B70");
    // Index 1 picks "M " and its trailing space is sent untouched. The option comes before the
    // colour, and of the colour only the code is sent, not the name.
    QTest::newRow("option and colour")
        << false << coloured
        << std::vector<ChoiceOptions>{option("choice_1", {QStringLiteral(" S"), QStringLiteral("M ")})}
        << std::vector<int>{1} << fixed + R"(,"choice_1":"M ","color":"#1B5B70"})";

    CartModelBody colourCodeOnly = plain;
    colourCodeOnly.color = QStringLiteral("#000000");
    // The code alone is not enough: with no colour name the body gets no "color" key at all.
    QTest::newRow("colour code without a name") << false << colourCodeOnly << std::vector<ChoiceOptions>()
                                                << std::vector<int>() << fixed + "}";

    CartModelBody digital = plain;
    digital.variant_key = QStringLiteral("pdf");
    digital.digital_variation_price = 12.5_money;
    // The money value goes out as the bare number 12.5, not as text.
    QTest::newRow("digital variant on restock") << true << digital << std::vector<ChoiceOptions>() << std::vector<int>()
                                                << fixed + R"(,"variant_key":"pdf","digital_variation_price":12.5})";

    // An option may share its name with a fixed key. Its value then replaces the number 2 with the
    // text "12" (index 1 of "9" and "12") in the key's old place, while choice_2 is new and goes
    // to the end.
    QTest::newRow("an option named quantity")
        << false << plain
        << std::vector<ChoiceOptions>{option("choice_2", {QStringLiteral("Red")}), option("quantity", {QStringLiteral("9"), QStringLiteral("12")})}
        << std::vector<int>{0, 1}
        << QByteArray(R"({"id":101,"guest_id":"1","variant":null,"quantity":"12","buy_now":0,"shipping_method_exist":null,"shipping_method_id":null,"choice_2":"Red"})");
}

void TestCartRequests::addBody()
{
    QFETCH(bool, restock);
    QFETCH(CartModelBody, body);
    QFETCH(std::vector<ChoiceOptions>, options);
    QFETCH(std::vector<int>, indexes);
    QFETCH(QByteArray, expected);
    if (restock)
        QCoro::waitFor(cart()->restockRequest(body, {}, options, indexes, QStringLiteral("pdf")));
    else
        QCoro::waitFor(cart()->addToCartAPI(body, options, indexes));
    const QString path = restock ? QStringLiteral("/api/v1/cart/product-restock-request") : QStringLiteral("/api/v1/cart/add");
    // Picked by path, so cart reloads do not disturb the count of exactly one.
    const QList<RecordedRequest> sent = m_backend->requestsTo(path);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, QByteArray("POST"));
    QCOMPARE(sent[0].body, expected);
}

// The seller's kind is text from the answer and may hold slashes or a question mark. The id "0012"
// is read as a number and sent as 12, and the kind must stay inside the path.
void TestCartRequests::bySellerPathIsOneSegment()
{
    Json head = cartLine(7);
    head["seller_id"] = "0012";
    head["seller_is"] = "../../cart?x=1";
    QCoro::waitFor(shipping()->getShippingMethod({{CartModel::fromJson(JsonValue(head), nullptr)}}));
    // A local copy, so that the iterator found below stays valid while further requests may still
    // come in.
    const QList<RecordedRequest> sent = m_backend->requests();
    const auto bySeller = std::find_if(sent.begin(), sent.end(), [](const RecordedRequest &r) {
        return r.path.startsWith(QLatin1String("/api/v1/shipping-method/by-seller/"));
    });
    QVERIFY(bySeller != sent.end());
    QCOMPARE(bySeller->path, QStringLiteral("/api/v1/shipping-method/by-seller/12/../../cart?x=1"));
    // Had the question mark gone out unescaped, x=1 would be recorded as a query and the path
    // would end at "cart".
    QVERIFY(bySeller->rawQuery.isEmpty());
    QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/cart")), 0);
}

QORVEL_TEST_MAIN(TestCartRequests)
#include "tst_cart_requests.moc"
