// The checkout's controller against a real HTTP server: the placement requests byte for
// byte, what a placement's answer changes, one placement at a time, the payment choice,
// the addresses chosen and the offline methods.
#include "features/checkout/checkout_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/domain/repositories/checkout_repository.h"
#include "features/checkout/domain/repositories/checkout_requests.h"
#include "features/checkout/domain/services/checkout_service.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"

#include "controller_fixture.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

// Runs the checkout controller in Qt Test cases against a local HTTP backend and checks what it
// sends, shows, opens and calls back. Before a case the backend is started and given default
// answers, which the case may replace before it asks. make() then builds a CheckoutUnderTest,
// whose environment functions read its own fields, so a case signs in, changes the address list or
// blocks placing by assigning a field. Requests can be read on the backend's side through
// m_backend and on the client's through sent. Answers marked held keep a placement open until they
// are released, which lets a case act in between. Json is declared a metatype so that test data
// columns can carry it.
Q_DECLARE_METATYPE(Json)

namespace {

const QString kCod = QStringLiteral("/api/v1/customer/order/place");
const QString kWallet = QStringLiteral("/api/v1/customer/order/place-by-wallet");
const QString kOffline = QStringLiteral("/api/v1/customer/order/place-by-offline-payment");
const QString kDigital = QStringLiteral("/api/v1/digital-payment");
const QString kOfflineList = QStringLiteral("/api/v1/customer/order/offline-payment-method-list");
// Given to the repository and to the environment alike. Requests of a signed-in customer carry it
// too, so the is_guest value beside it is what tells the two apart.
const QString kGuest = QStringLiteral("g-7");

// Only the id matters to the address choice; the text is derived from it, so address(12) lives at
// "Street 12".
AddressModel address(qint64 id)
{
    AddressModel a;
    a.id = id;
    a.address = QStringLiteral("Street %1").arg(id);
    return a;
}

// The key becomes customer_input, the name under which the answer is later sent. Passing 0 for
// required gives an optional question, which theOfflineRecords reads back as not required.
Json question(const char *key, int required = 1)
{
    return Json{{"customer_input", key}, {"customer_placeholder", "type it"}, {"is_required", required}};
}

// Position and id differ on purpose of the checks: position 0 is id 4 and position 1 is id 9, so
// mixing them up shows in a request. The first method has a required and an optional question. The
// second has an id and a name alone, which covers a method with no fields and no questions.
Json methodList()
{
    return Json{{"offline_methods",
                 Json::array({Json{{"id", 4},
                                   {"method_name", "Bank transfer"},
                                   {"method_fields", Json::array({Json{{"input_name", "swift_code"},
                                                                       {"input_data", "RAFIIQBA"}}})},
                                   {"method_informations",
                                    Json::array({question("transaction_id"), question("sender_name", 0)})},
                                   {"status", 1},
                                   {"created_at", "2025-01-12T08:00:00.000000Z"},
                                   {"updated_at", "2025-01-12T08:00:00.000000Z"}},
                              Json{{"id", 9}, {"method_name", "Transfer office"}}})}};
}

// Reads a model straight from JSON, with no request, for the cases that are about the records
// themselves.
OfflinePaymentModel modelOf(const Json &json)
{
    return OfflinePaymentModel::fromJson(JsonValue(json));
}

// What a stand-in of another feature answers at once.
QCoro::Task<QString> readyText(QString text)
{
    // Nothing is awaited here, so the task is finished as soon as it is returned and the
    // controller gets the text without waiting for another answer.
    co_return text;
}

QCoro::Task<void> readyDone()
{
    co_return;
}

// The backend keeps a response marked this way until releaseHeld() is called. That gives a case a
// fixed moment at which the request has arrived and the controller is still busy.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// One call back of a placement.
struct Outcome
{
    bool success = false;
    QString message;
    QString orderId;
    bool newUser = false;
};

// The checkout as the registry wires it, talking to `baseUrl`, with a guest id, a
// sign-in and an address list the case sets.
struct CheckoutUnderTest : ClientUnderTest
{
    // Shared with the environment handed to the controller, so a case sees the very page stack
    // that the controller changes.
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    // Created at the end of the constructor, because it needs the client and messages of the base
    // as well as the environment built there.
    std::unique_ptr<CheckoutController> checkout;
    // Read through a function whenever the controller or repository asks, so a case may set it
    // after construction and before the request.
    bool signedIn = false;
    // An empty optional stands for a list not loaded yet, which is different from a loaded list
    // without entries. By default position 0 is id 12 and position 1 is id 15.
    std::optional<std::vector<AddressModel>> addresses = std::vector<AddressModel>{address(12), address(15)};
    // Gets one entry per call of callback(). A refused placement does not call back, so the
    // failure cases expect this to stay empty.
    QList<Outcome> outcomes;
    // The signed-in customer's id as the profile gives it; an instalment plan placed
    // elsewhere; the plans this checkout placed.
    QString customerId = QStringLiteral("3");
    // Stands for a placement running outside this controller. While it is true, isPlacing() is
    // true although isLoading() stays false.
    bool planRunning = false;
    QList<OrderValues> plans;

    // The functions given to the repository and the environment capture this, so the object must
    // stay at its address while the controller lives. make() therefore hands it out by unique_ptr.
    CheckoutUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        auto repository = std::make_shared<CheckoutRepository>(
            dio, [] { return kGuest; }, [this] { return signedIn; });
        CheckoutEnvironment env;
        env.routes = routes;
        env.isLoggedIn = [this] { return signedIn; };
        // Points into the vector held by the optional. The pointer is good only until a case
        // assigns or resets addresses, so a reader has to ask again rather than keep it.
        env.addressList = [this]() -> const std::vector<AddressModel> * { return addresses ? &*addresses : nullptr; };
        env.guestId = [] { return kGuest; };
        env.customerId = [this] { return readyText(customerId); };
        env.installmentPlacing = [this] { return planRunning; };
        // Records the order and reports success before the task is returned, so a plan is placed
        // without any HTTP request and the controller's success path runs at once.
        env.placeInstallment = [this](OrderValues order, std::function<void(bool)> done) {
            plans << order;
            // Calling an empty std::function throws, and a caller may pass none, so the check
            // comes first.
            if (done)
                done(true);
            return readyDone();
        };
        checkout = std::make_unique<CheckoutController>(std::make_shared<CheckoutService>(repository), messages, env);
        // The gateway a digital placement pays through, not chosen.
        checkout->setDigitalPaymentMethodName(0, QStringLiteral("stripe"));
        // Puts the chosen index back to -1 but leaves the gateway's name in place. That is why
        // digital() can place with "stripe" while no payment method counts as chosen.
        checkout->resetPaymentMethod();
    }

    // The returned function writes into outcomes of this object, so it must not be called after
    // the object is gone.
    PlacementCallback callback()
    {
        return [this](bool success, const QString &message, const QString &orderId, bool newUser) {
            outcomes << Outcome{success, message, orderId, newUser};
        };
    }

    // Static, so that a case can build the values and alter them before placing. The address ids
    // are plain texts given directly and do not come from the controller's address choice. The
    // coupon code is left at its default and arrives as an empty text.
    static OrderValues order(const QString &note, const QString &paymentNote = QString())
    {
        OrderValues values;
        values.addressId = QStringLiteral("12");
        values.billingAddressId = QStringLiteral("12");
        values.couponDiscount = QStringLiteral("0");
        values.orderNote = note;
        values.paymentNote = paymentNote;
        return values;
    }

    // Waits in a running event loop until the placement has ended, so a case can check its results
    // on the next line. The reply carries a callback and no page, since the roads placed through
    // here answer by callback; a gateway placement answers by replacing a page instead.
    void place(PaymentChoice road = PaymentChoice::cashOnDelivery, const QString &paymentNote = QString(),
               const QString &note = QStringLiteral("Ring twice"))
    {
        QCoro::waitFor(checkout->place(order(note, paymentNote), road, PlacementReply{callback(), {}}));
    }

    // The offline methods loaded; the requests counted from here on.
    void loadMethods()
    {
        // The list has to be there before offline is chosen, because setOfflineChecked("offline")
        // changes nothing without methods.
        QCoro::waitFor(checkout->getOfflinePaymentList());
        // A new recorder takes the place of the old one, so the list request just made does not
        // show in sent->paths(). The backend's own record still has it, which is why cases that
        // look there filter by path.
        sent = SentRequests::attachTo(dio->transport());
    }

    // Starts a placement of `kind` ("cod", "wallet", "offline", "digital") without
    // waiting for its answer.
    void start(const QString &kind)
    {
        // A gateway placement takes the page on top at this moment as the one to replace and gets
        // no callback, so it adds nothing to outcomes.
        if (kind == QLatin1String("digital")) {
            ::fireAndForget(checkout->place(order(QString()), PaymentChoice::digitalGateway,
                                            PlacementReply{{}, routes->pageHandle()}),
                            "Gateway");
            return;
        }
        // Any other text, "cod" included, falls through to cash on delivery. pathOf() has the same
        // fallback, so the two agree on which path a kind uses.
        const PaymentChoice road = kind == QLatin1String("wallet")    ? PaymentChoice::wallet
                                   : kind == QLatin1String("offline") ? PaymentChoice::offline
                                                                      : PaymentChoice::cashOnDelivery;
        ::fireAndForget(checkout->place(order(QString()), road, PlacementReply{callback(), {}}), "Placement");
    }

    // Hands on the task unfinished, so the caller decides when to wait. Delivery is 12 and billing
    // 15, which makes a swap of the two visible in the body, and the discount is a text whose ".0"
    // has to survive the trip.
    QCoro::Task<ApiResponse> digital(PageHandle asking)
    {
        OrderValues values;
        values.addressId = QStringLiteral("12");
        values.billingAddressId = QStringLiteral("15");
        values.couponCode = QStringLiteral("SAVE");
        values.couponDiscount = QStringLiteral("10.0");
        values.orderNote = QStringLiteral("note");
        return checkout->place(values, PaymentChoice::digitalGateway, PlacementReply{{}, asking});
    }
};

// Gives the path that start() reaches for the same kind, so that expected requests can be written
// in terms of the kind.
QString pathOf(const QString &kind)
{
    return kind == QLatin1String("wallet") ? kWallet : kind == QLatin1String("offline") ? kOffline
                                                 : kind == QLatin1String("digital") ? kDigital
                                                                                     : kCod;
}

} // namespace

// Each case is a private slot, and a slot ending in _data fills the table for the case of the same
// name. init() and cleanup() run around every row, so rows share neither a backend nor a
// controller, and an answer replaced in one row does not reach the next.
class TestCheckoutController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Has to succeed before any answer is registered. When it fails, Qt Test does not go on to
        // run the case.
        QVERIFY(startBackend());
        serveDefaults();
    }

    // Runs after a failed case too. The controller of a case is a local that is destroyed on
    // return, so it is gone before the backend stops.
    void cleanup() { stopBackend(); }

    // Requests ---------------------------------------------------------------------

    void aCustomersCashOrderQuery()
    {
        // Sign-in is set after make(), which works because the repository asks for it when it
        // builds the request.
        auto t = make();
        t->signedIn = true;
        t->place();
        const QList<RecordedRequest> sent = m_backend->requestsTo(kCod);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("GET"));
        // Compares the encoded text, so the order of the parameters counts and the space must be
        // %20. A customer's query still has the empty coupon_code and the guest id, marked
        // is_guest=0, and has no password parameter at all.
        QCOMPARE(sent.first().rawQuery,
                 QStringLiteral("address_id=12&coupon_code=&coupon_discount=0&billing_address_id=12&order_note=Ring%20twice"
                                "&guest_id=g-7&is_guest=0&is_check_create_account=0"));
    }

    // Six rows: the same three password rules for cash and for the wallet, the two placements that
    // go out as a query.
    void aGuestsAccountRequest_data()
    {
        QTest::addColumn<bool>("wallet");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("tail");
        const QString base = QStringLiteral("&guest_id=g-7&is_guest=1");
        for (const bool wallet : {false, true}) {
            const char *kind = wallet ? "wallet" : "cash";
            // The typed password has a space on both sides and is expected without them. The next
            // row types three spaces, which trims to nothing, and then the parameter is left out
            // instead of sent empty. Unticked, a typed password is not sent either.
            QTest::addRow("%s, ticked", kind) << wallet << true << QStringLiteral(" qorvel-88 ")
                                               << base + QStringLiteral("&is_check_create_account=1&password=qorvel-88");
            QTest::addRow("%s, ticked without a password", kind)
                << wallet << true << QStringLiteral("   ") << base + QStringLiteral("&is_check_create_account=1");
            QTest::addRow("%s, unticked", kind)
                << wallet << false << QStringLiteral("qorvel-88") << base + QStringLiteral("&is_check_create_account=0");
        }
    }

    // Only the end of the query is compared, since the part before it does not depend on the
    // account choice.
    void aGuestsAccountRequest()
    {
        QFETCH(bool, wallet);
        QFETCH(bool, ticked);
        QFETCH(QString, password);
        QFETCH(QString, tail);
        auto t = make();
        t->checkout->setIsCheckCreateAccount(ticked);
        t->checkout->setPassword(password);
        t->place(wallet ? PaymentChoice::wallet : PaymentChoice::cashOnDelivery);
        const QList<RecordedRequest> sent = m_backend->requestsTo(wallet ? kWallet : kCod);
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().rawQuery.endsWith(tail), qPrintable(sent.first().rawQuery));
        // Counts the requests to all paths: the account is asked for inside the placement, without
        // a separate request for it.
        QCOMPARE(m_backend->requests().size(), 1);
    }

    void theOfflineBody()
    {
        // The order of the steps matters: the list is loaded, choosing offline then picks its
        // first method and sets up one answer per question, and only after that is there a field
        // to type into.
        auto t = make();
        t->loadMethods();
        t->checkout->setOfflineChecked(QStringLiteral("offline"));
        t->checkout->setInputFieldText(0, QStringLiteral(" TX-991 "));
        t->checkout->setInputFieldText(1, QStringLiteral("علي"));
        t->place(PaymentChoice::offline, QStringLiteral("paid at noon"));
        const QList<RecordedRequest> sent = m_backend->requestsTo(kOffline);
        QCOMPARE(sent.size(), 1);
        // The answers travel as one Base64 text inside the body. Method id and flags are texts
        // here, "4", "1" and "0", and an unused password is sent as an empty text, where the query
        // of a cash order leaves it out.
        const Json expected{{"method_informations", "eyJ0cmFuc2FjdGlvbl9pZCI6IlRYLTk5MSIsInNlbmRlcl9uYW1lIjoi2LnZhNmKIn0="},
                            {"method_name", "Bank transfer"},
                            {"method_id", "4"},
                            {"payment_note", "paid at noon"},
                            {"address_id", "12"},
                            {"coupon_code", ""},
                            {"coupon_discount", "0"},
                            {"billing_address_id", "12"},
                            {"order_note", "Ring twice"},
                            {"guest_id", "g-7"},
                            {"is_guest", "1"},
                            {"is_check_create_account", "0"},
                            {"password", ""}};
        // Dumped without indentation and with non-ASCII letters kept as UTF-8, then compared as
        // bytes. A number sent where a text is expected, or an escaped letter, would fail here.
        QCOMPARE(sent.first().body, QByteArray::fromStdString(expected.dump(-1, ' ', false)));
        // The values are the trimmed answers: " TX-991 " with its spaces reads back as "TX-991".
        QCOMPARE(t->checkout->inputFieldValues(), (QStringList{QStringLiteral("TX-991"), QStringLiteral("علي")}));
    }

    // Covers the conversion from questions and answers to the encoded text on its own, so it needs
    // neither a server nor a loaded list.
    void theAnswersAsSent_data()
    {
        QTest::addColumn<QStringList>("keys"); // "-" for a question without a key
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("two questions") << QStringList{QStringLiteral("transaction_id"), QStringLiteral("sender_name")}
                                       << QStringList{QStringLiteral("TX-991"), QStringLiteral("علي")}
                                       << QByteArray("{\"transaction_id\":\"TX-991\",\"sender_name\":\"علي\"}");
        // No questions still give an object with no members, so the field holds valid JSON in
        // every case.
        QTest::newRow("none") << QStringList() << QStringList() << QByteArray("{}");
        // Traced: ref becomes "first", name follows as "Nadia", and the second ref overwrites the
        // value without moving the key. The result starts with ref and holds "second".
        QTest::newRow("a key asked twice keeps its place and the later answer")
            << QStringList{QStringLiteral("ref"), QStringLiteral("name"), QStringLiteral("ref")}
            << QStringList{QStringLiteral("first"), QStringLiteral("Nadia"), QStringLiteral("second")}
            << QByteArray("{\"ref\":\"second\",\"name\":\"Nadia\"}");
        // The answer at the same position goes with its key: "lost" belongs to the question
        // without one and is dropped, while "7" still lands under ref.
        QTest::newRow("a question without a key is left out")
            << QStringList{QStringLiteral("-"), QStringLiteral("ref")} << QStringList{QStringLiteral("lost"), QStringLiteral("7")}
            << QByteArray("{\"ref\":\"7\"}");
        QTest::newRow("quotes and line breaks stay text")
            << QStringList{QStringLiteral("note")} << QStringList{QStringLiteral("a \"b\"\nc")}
            << QByteArray("{\"note\":\"a \\\"b\\\"\\nc\"}");
    }

    void theAnswersAsSent()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, answers);
        QFETCH(QByteArray, json);
        std::vector<std::optional<QString>> keyList;
        // A text list cannot hold an absent key, so the table writes "-" and it is turned into an
        // empty optional here.
        for (const QString &key : keys)
            keyList.push_back(key == QLatin1String("-") ? std::nullopt : std::optional<QString>(key));
        const QString sent = CheckoutRequests::methodInformations(keyList, answers);
        // Base64 uses ASCII characters alone, so toLatin1() loses nothing, even when the JSON
        // inside has Arabic letters.
        QCOMPARE(sent.toLatin1(), json.toBase64());
        QCOMPARE(QByteArray::fromBase64(sent.toLatin1()), json);
    }

    void aMethodWithoutQuestionsSendsAnEmptyObject()
    {
        auto t = make();
        t->loadMethods();
        t->checkout->setOfflineChecked(QStringLiteral("offline"));
        // Picks position 1, the method with id 9 and no questions. It comes after choosing
        // offline, because that step selects the first method.
        t->checkout->setOfflinePaymentMethodSelectedIndex(1);
        QVERIFY(t->checkout->inputFieldKeys().empty());
        t->place(PaymentChoice::offline);
        const Json body = m_backend->requestsTo(kOffline).first().json();
        // The field is sent even though there was nothing to ask, and so is the empty payment
        // note; neither key disappears from the body.
        QCOMPARE(body["method_informations"], Json("e30="));
        QCOMPARE(body["method_id"], Json("9"));
        QCOMPARE(body["method_name"], Json("Transfer office"));
        QCOMPARE(body["payment_note"], Json(""));
    }

    void aCorrectedAnswerAfterAFailure()
    {
        auto t = make();
        int asked = 0;
        m_backend->on("POST", kOffline, [&asked](const RecordedRequest &) {
            // The counter makes the first request fail with 422 and any later one succeed, so the
            // same controller goes through a refusal and a repeat.
            return ++asked == 1 ? FakeResponse::json(Json{{"errors", Json::array({Json{{"code", "transaction_id"},
                                                                                         {"message", "Unknown transfer"}}})}},
                                                     422)
                                : FakeResponse::json(Json{{"message", "Order placed"}});
        });
        t->loadMethods();
        t->checkout->setOfflineChecked(QStringLiteral("offline"));
        t->checkout->setInputFieldText(0, QStringLiteral("TX-1"));
        t->checkout->setInputFieldText(1, QStringLiteral("Ali"));
        t->place(PaymentChoice::offline);
        // A refusal is told by the message taken from the errors list. The callback is kept for
        // placements that succeeded.
        QVERIFY(t->outcomes.isEmpty());
        QCOMPARE(t->messages->errorTexts(), QStringList{QStringLiteral("Unknown transfer")});
        // What was typed is still there to correct.
        QCOMPARE(t->checkout->inputFieldTexts(), (QStringList{QStringLiteral("TX-1"), QStringLiteral("Ali")}));
        // Just the first answer is typed again. The second request must still carry "Ali", which
        // shows that the failed attempt did not clear or rebuild the fields.
        t->checkout->setInputFieldText(0, QStringLiteral("TX-2"));
        t->place(PaymentChoice::offline);
        const QList<RecordedRequest> sent = m_backend->requestsTo(kOffline);
        QCOMPARE(sent.size(), 2);
        // Looks at the second request and decodes its answers, to prove that they are read afresh
        // for each placement and not kept from the first.
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(sent[1].json()["method_informations"].get<std::string>())),
                 QByteArray("{\"transaction_id\":\"TX-2\",\"sender_name\":\"Ali\"}"));
        QCOMPARE(t->outcomes.size(), 1);
    }

    void theDigitalBody_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("customer") << true;
        QTest::newRow("guest") << false;
    }

    // Customer and guest differ in two values: customer_id is the profile's id "3" or the guest
    // id, and is_guest is true or false. Unlike the offline body, is_guest is a real boolean here.
    void theDigitalBody()
    {
        QFETCH(bool, signedIn);
        auto t = make();
        t->signedIn = signedIn;
        // The account box stays unticked, yet the trimmed password "pw" is in the expected body
        // beside is_check_create_account "0". The cash and wallet queries treat an unticked
        // password differently and omit it.
        t->checkout->setPassword(QStringLiteral(" pw "));
        const PageHandle asking = t->routes->pageHandle();
        QCoro::waitFor(t->digital(asking));
        const QList<RecordedRequest> sent = m_backend->requestsTo(kDigital);
        QCOMPARE(sent.size(), 1);
        const Json expected{{"order_note", "note"},
                            {"customer_id", signedIn ? "3" : "g-7"},
                            {"address_id", "12"},
                            {"billing_address_id", "15"},
                            {"coupon_code", "SAVE"},
                            {"coupon_discount", "10.0"},
                            {"payment_platform", "app"},
                            {"payment_method", "stripe"},
                            {"callback", nullptr},
                            {"payment_request_from", "app"},
                            {"guest_id", "g-7"},
                            {"is_guest", !signedIn},
                            {"is_check_create_account", "0"},
                            {"password", "pw"}};
        QCOMPARE(sent.first().body, QByteArray::fromStdString(expected.dump(-1, ' ', false)));
    }

    // This query writes is_guest as the words true and false, while the placement queries write 1
    // and 0. The two formats must not be unified on one side alone.
    void theOfflineListsQuery_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("query");
        QTest::newRow("customer") << true << QStringLiteral("guest_id=g-7&is_guest=false");
        QTest::newRow("guest") << false << QStringLiteral("guest_id=g-7&is_guest=true");
    }

    void theOfflineListsQuery()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, query);
        auto t = make();
        t->signedIn = signedIn;
        QCoro::waitFor(t->checkout->getOfflinePaymentList());
        QCOMPARE(m_backend->requestsTo(kOfflineList).first().rawQuery, query);
    }

    // Outcomes ---------------------------------------------------------------------

    void aSuccessResetsAndCallsBack_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Json>("answer");
        QTest::addColumn<bool>("newUser");
        QTest::newRow("guest, account made") << false << Json{{"message", "ok"}, {"new_user", true}} << true;
        QTest::newRow("guest, none made") << false << Json{{"new_user", false}} << false;
        QTest::newRow("guest, not said") << false << Json{{"message", "ok"}} << false;
        QTest::newRow("guest, said as a number") << false << Json{{"new_user", 1}} << false;
        QTest::newRow("guest, said as a text") << false << Json{{"new_user", "true"}} << false;
        QTest::newRow("customer, whatever said") << true << Json{{"new_user", true}} << false;
    }

    void aSuccessResetsAndCallsBack()
    {
        QFETCH(bool, signedIn);
        QFETCH(Json, answer);
        QFETCH(bool, newUser);
        m_backend->onJson("GET", kCod, answer);
        auto t = make();
        t->signedIn = signedIn;
        // Everything that a success has to clear is set first to something other than its default;
        // otherwise the checks at the end would pass without any reset.
        t->checkout->setAddressIndex(0);
        t->checkout->setBillingAddressIndex(1);
        t->checkout->setSameAsBilling();
        t->checkout->setIsCheckCreateAccount(!signedIn);
        t->checkout->setPassword(QStringLiteral("qorvel-88"));
        t->checkout->setOrderNote(QStringLiteral("Ring twice"));
        t->checkout->setOfflineChecked(QStringLiteral("cod"));
        QSignalSpy changed(t->checkout.get(), &ChangeNotifier::changed);
        // Both start at values that the checks reject, true and -1, so a callback that did not run
        // cannot pass as one that ran at the right time.
        bool loadingAtCallBack = true;
        int notifiedAtCallBack = -1;
        CheckoutController *checkout = t->checkout.get();
        // Looks at the controller from inside the callback, which a recorded outcome could not do.
        // It captures locals by reference, which holds because waitFor() returns before they go
        // out of scope.
        PlacementCallback callback = [&](bool success, const QString &message, const QString &orderId, bool user) {
            loadingAtCallBack = checkout->isLoading();
            notifiedAtCallBack = int(changed.count());
            t->outcomes << Outcome{success, message, orderId, user};
        };
        OrderValues values = CheckoutUnderTest::order(QStringLiteral("Ring twice"));
        values.billingAddressId = QStringLiteral("15");
        QCoro::waitFor(t->checkout->place(values, PaymentChoice::cashOnDelivery, PlacementReply{callback, {}}));
        QCOMPARE(t->outcomes.size(), 1);
        QVERIFY(t->outcomes.first().success);
        // The message handed to the callback is the whole answer as text and not its "message"
        // member; one row has no such member at all.
        QCOMPARE(t->outcomes.first().message.toUtf8(), QByteArray::fromStdString(answer.dump()));
        QCOMPARE(t->outcomes.first().orderId, QString());
        QCOMPARE(t->outcomes.first().newUser, newUser);
        QCOMPARE(t->checkout->newUser(), newUser);
        // The controller is free before it calls back, so whoever is called can already start
        // something else or leave the page.
        QVERIFY(!loadingAtCallBack);
        // Notified when it started, and once more after the call back returned.
        QCOMPARE(notifiedAtCallBack, 1);
        // Two notifications in all: one when the placement starts and one after the callback,
        // which covers the end of the busy state and the reset together. A third would mean an
        // additional redraw with a half-reset state.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!t->checkout->isLoading());
        QVERIFY(!t->checkout->isCheckCreateAccount());
        QVERIFY(!t->checkout->addressIndex());
        QVERIFY(!t->checkout->billingAddressIndex());
        QVERIFY(!t->checkout->sameAsBilling());
        // The note and the payment choice stay until the checkout opens again.
        QCOMPARE(t->checkout->orderNote(), QStringLiteral("Ring twice"));
        QVERIFY(t->checkout->codChecked());
        QVERIFY(t->messages->toasts.isEmpty());
    }

    void aFailureKeepsEverything_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cash") << QStringLiteral("cod");
        QTest::newRow("wallet") << QStringLiteral("wallet");
        QTest::newRow("offline") << QStringLiteral("offline");
    }

    void aFailureKeepsEverything()
    {
        QFETCH(QString, kind);
        const Json refusal{{"errors", Json::array({Json{{"code", "address_id"}, {"message", "The address is outside our area"}}})}};
        // Registered for any method, because the offline placement is a POST and the other two are
        // GETs.
        m_backend->on("*", pathOf(kind), [refusal](const RecordedRequest &) { return FakeResponse::json(refusal, 422); });
        auto t = make();
        // Done for every row, though only the offline one depends on it: without a list that row
        // would not be able to choose offline at all.
        t->loadMethods();
        t->checkout->setOfflineChecked(kind);
        t->checkout->setAddressIndex(1);
        t->checkout->setBillingAddressIndex(0);
        t->checkout->setIsCheckCreateAccount(true);
        t->checkout->setPassword(QStringLiteral("qorvel-88"));
        // For cash and the wallet there is no answer field at position 0 and the call is ignored,
        // so one setup serves all three rows.
        t->checkout->setInputFieldText(0, QStringLiteral("TX-5"));
        QSignalSpy changed(t->checkout.get(), &ChangeNotifier::changed);
        t->place(kind == QLatin1String("wallet")    ? PaymentChoice::wallet
                 : kind == QLatin1String("offline") ? PaymentChoice::offline
                                                    : PaymentChoice::cashOnDelivery);
        QVERIFY(t->outcomes.isEmpty());
        QCOMPARE(t->messages->errorTexts(), QStringList{QStringLiteral("The address is outside our area")});
        // The spy is created after the setup, so these are the placement's own notifications: busy
        // and free again, the same number as for a success.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!t->checkout->isLoading());
        // The choices must survive so that the shopper can try again without entering them anew. A
        // success clears these same values.
        QCOMPARE(t->checkout->addressIndex(), std::optional<int>(1));
        QCOMPARE(t->checkout->billingAddressIndex(), std::optional<int>(0));
        QVERIFY(t->checkout->isCheckCreateAccount());
        QCOMPARE(t->checkout->password(), QStringLiteral("qorvel-88"));
        QVERIFY(!t->checkout->newUser());
        if (kind == QLatin1String("offline")) {
            QVERIFY(t->checkout->offlineChecked());
            QCOMPARE(t->checkout->inputFieldTexts().first(), QStringLiteral("TX-5"));
        }
    }

    void theGatewaysPageReplacesThePageThatAsked()
    {
        auto t = make();
        t->routes->pushNamed(QStringLiteral("DashBoardScreen"));
        t->routes->pushNamed(QStringLiteral("CheckoutScreen"));
        // The handle is taken while the checkout is on top and keeps meaning that page, whatever
        // is opened over it later.
        const PageHandle checkoutPage = t->routes->pageHandle();
        // The shopper opened the address list over it meanwhile.
        t->routes->pushNamed(QStringLiteral("SavedAddressListScreen"));
        t->checkout->setAddressIndex(0);
        t->checkout->setSameAsBilling();
        t->checkout->setIsCheckCreateAccount(true);
        const ApiResponse response = QCoro::waitFor(t->digital(checkoutPage));
        QVERIFY(response.isOk());
        const RecordingNavigator::Call *replaced = t->routes->last(RecordingNavigator::Kind::replacePage);
        QVERIFY(replaced);
        // The navigator records the request and whether it found the page; applied is true because
        // the checkout is still in the stack, though not on top.
        QVERIFY(replaced->applied);
        QCOMPARE(replaced->page, checkoutPage);
        QCOMPARE(replaced->route, CheckoutRoutes::digitalPayment);
        QCOMPARE(*replaced->args.get<DigitalPaymentArgs>(), DigitalPaymentArgs{QStringLiteral("https://pay.example/checkout/77")});
        // The stack goes from dashboard, checkout, address list to dashboard, payment page,
        // address list. Replacing the top page instead would have closed the address list and left
        // the checkout in place.
        QCOMPARE(t->routes->pages, (QStringList{QStringLiteral("DashBoardScreen"), CheckoutRoutes::digitalPayment,
                                                QStringLiteral("SavedAddressListScreen")}));
        QVERIFY(!t->checkout->addressIndex());
        QVERIFY(!t->checkout->sameAsBilling());
        QVERIFY(!t->checkout->isLoading());
        // Left for the gateway's end to decide.
        QVERIFY(t->checkout->isCheckCreateAccount());
        QVERIFY(t->messages->toasts.isEmpty());
    }

    void aCheckoutAlreadyLeftIsNotReplaced()
    {
        auto t = make();
        t->routes->pushNamed(QStringLiteral("DashBoardScreen"));
        t->routes->pushNamed(QStringLiteral("CheckoutScreen"));
        const PageHandle checkoutPage = t->routes->pageHandle();
        // With its page popped, the handle no longer matches anything in the stack. The payment
        // page must then not open over the product page that the shopper went to meanwhile.
        QVERIFY(t->routes->pop());
        t->routes->pushNamed(QStringLiteral("ProductDetails"));
        t->checkout->setAddressIndex(0);
        QCoro::waitFor(t->digital(checkoutPage));
        QCOMPARE(t->routes->pages, (QStringList{QStringLiteral("DashBoardScreen"), QStringLiteral("ProductDetails")}));
        QVERIFY(!t->routes->openedRoutes().contains(CheckoutRoutes::digitalPayment));
        // Nothing went to the gateway: the address chosen stays for the next visit.
        QCOMPARE(t->checkout->addressIndex(), std::optional<int>(0));
        QVERIFY(!t->checkout->isLoading());
    }

    // One message for a person already registered, and one for everything else, including a 200
    // whose link is missing, empty or not a text. The backend's own wording, such as "Stripe is
    // off", is not shown. The first key ends in a space, which belongs to the lookup key.
    void digitalFailuresSayOneOfTwoThings_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("already registered") << 403 << Json{{"errors", Json::array({Json{{"code", "phone"}, {"message", "Already registered "}}})}}
                                             << getTranslated("Already registered ");
        QTest::newRow("another refusal") << 400 << Json{{"errors", Json::array({Json{{"code", "gateway"}, {"message", "Stripe is off"}}})}}
                                          << getTranslated("payment_method_not_properly_configured");
        QTest::newRow("server error") << 500 << Json{{"message", "Server Error"}}
                                       << getTranslated("payment_method_not_properly_configured");
        QTest::newRow("success without a link") << 200 << Json{{"message", "ok"}}
                                                 << getTranslated("payment_method_not_properly_configured");
        QTest::newRow("success with an empty link") << 200 << Json{{"redirect_link", ""}}
                                                     << getTranslated("payment_method_not_properly_configured");
        QTest::newRow("success with a link that is no text") << 200 << Json{{"redirect_link", 42}}
                                                              << getTranslated("payment_method_not_properly_configured");
    }

    void digitalFailuresSayOneOfTwoThings()
    {
        QFETCH(int, status);
        QFETCH(Json, answer);
        QFETCH(QString, toast);
        // Replaces the default answer, which holds a usable link, with the row's status and body
        // before the request goes out.
        m_backend->onJson("POST", kDigital, answer, status);
        auto t = make();
        t->routes->pushNamed(QStringLiteral("CheckoutScreen"));
        t->checkout->setAddressIndex(1);
        t->checkout->setSameAsBilling();
        QSignalSpy changed(t->checkout.get(), &ChangeNotifier::changed);
        QCoro::waitFor(t->digital(t->routes->pageHandle()));
        QCOMPARE(t->messages->errorTexts(), QStringList{toast});
        QCOMPARE(t->routes->pages, QStringList{QStringLiteral("CheckoutScreen")});
        // Not even an attempt to replace the page is recorded, so the controller checks the link
        // before it turns to the navigator.
        QVERIFY(!t->routes->last(RecordingNavigator::Kind::replacePage));
        QCOMPARE(t->checkout->addressIndex(), std::optional<int>(1));
        QVERIFY(t->checkout->sameAsBilling());
        QVERIFY(!t->checkout->isLoading());
        QCOMPARE(changed.count(), 2);
    }

    // One placement at a time --------------------------------------------------------

    void twoPlacementsInOneTurnSendOne_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("cash twice") << QStringLiteral("cod") << QStringLiteral("cod");
        QTest::newRow("cash, then a gateway") << QStringLiteral("cod") << QStringLiteral("digital");
        QTest::newRow("a gateway, then cash") << QStringLiteral("digital") << QStringLiteral("cod");
        QTest::newRow("a gateway twice") << QStringLiteral("digital") << QStringLiteral("digital");
        QTest::newRow("offline, then the wallet") << QStringLiteral("offline") << QStringLiteral("wallet");
    }

    void twoPlacementsInOneTurnSendOne()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const Json placed{{"message", "Order placed"}};
        // All four placement paths are held, so the first placement is certain to be unfinished
        // when the second one is started.
        for (const QString &path : {kCod, kWallet})
            m_backend->on("GET", path, [placed](const RecordedRequest &) { return held(FakeResponse::json(placed)); });
        m_backend->on("POST", kOffline, [placed](const RecordedRequest &) { return held(FakeResponse::json(placed)); });
        m_backend->on("POST", kDigital, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"redirect_link", "https://pay.example/1"}}));
        });
        auto t = make();
        t->routes->pushNamed(QStringLiteral("CheckoutScreen"));
        t->loadMethods();
        t->checkout->setOfflineChecked(QStringLiteral("offline"));
        QSignalSpy changed(t->checkout.get(), &ChangeNotifier::changed);

        t->start(first);
        // Checked right after start(), with no event loop in between: the busy state must be set
        // before the placement first waits for anything. Set any later, the second tap in the same
        // turn would get through as well.
        QVERIFY(t->checkout->isLoading());
        QCOMPARE(changed.count(), 1);
        t->start(second); // the second tap, in the same turn of the event loop
        // A refused placement changes nothing and so notifies nobody; the count stays at the first
        // one's notification.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(t->sent->paths(), QStringList{pathOf(first)});

        QTRY_COMPARE(m_backend->heldCount(), 1);
        // Returns the number of answers let go; 1 confirms that the backend too received a single
        // request.
        QCOMPARE(m_backend->releaseHeld(), 1);
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // Waited for separately from the request, because the controller goes on only after the
        // answer has been delivered.
        QTRY_VERIFY(!t->checkout->isLoading());
        QCOMPARE(t->sent->paths(), QStringList{pathOf(first)});
        // A gateway placement was started without a callback, so it leaves outcomes empty even
        // when it succeeds.
        QCOMPARE(t->outcomes.size(), first == QLatin1String("digital") ? 0 : 1);

        // Once it has ended, the next one goes.
        t->start(second);
        // The handler is still registered as held, so the second placement needs its own release,
        // and its path now follows the first one in the record.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        QCOMPARE(t->sent->paths(), (QStringList{pathOf(first), pathOf(second)}));
        m_backend->releaseHeld();
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QTRY_VERIFY(!t->checkout->isLoading());
    }

    // A cash or wallet placement goes out as a GET: a change of language while it is
    // under way must not send it again (the backend would place a second order).
    void aPlacementUnderWayWhenTheLanguageChangesIsSentOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cash on delivery") << QStringLiteral("cod");
        QTest::newRow("wallet") << QStringLiteral("wallet");
    }

    void aPlacementUnderWayWhenTheLanguageChangesIsSentOnce()
    {
        QFETCH(QString, kind);
        const Json placed{{"message", "Order placed"}, {"order_ids", Json::array({100041})}};
        m_backend->on("GET", pathOf(kind), [placed](const RecordedRequest &) { return held(FakeResponse::json(placed)); });
        auto t = make();
        t->signedIn = true;
        t->start(kind);
        // Waits until the backend holds the request, so that the language changes after the order
        // has reached it and not before it was sent.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        t->dio->updateHeader(std::nullopt, QStringLiteral("en"));
        QCOMPARE(m_backend->releaseHeld(), 1);
        QTRY_COMPARE(t->outcomes.size(), 1);
        QTRY_VERIFY(!t->checkout->isLoading());
        QVERIFY(t->outcomes.at(0).success);
        // Counted where the orders would be placed, on the backend; the next check counts the same
        // on the client's side.
        QCOMPARE(m_backend->countTo(pathOf(kind)), 1);
        QCOMPARE(t->sent->paths(), QStringList{pathOf(kind)});
    }

    // What "proceed" leads to -----------------------------------------------------------

    void proceedFollowsTheChoice_data()
    {
        QTest::addColumn<QString>("choice"); // as setOfflineChecked takes it, "gateway", or "" for none
        QTest::addColumn<bool>("onlyDigitalGroup");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("path"); // the one request sent, "" for none
        QTest::addColumn<int>("plans");
        // Tells the page that it has nothing to open. It is the result both when a request was
        // sent and when a plan was placed, so the path and plans columns are needed to tell what
        // happened.
        const int nothing = int(CheckoutStep::nothing);
        QTest::newRow("cash") << QStringLiteral("cod") << false << nothing << kCod << 0;
        // Cash cannot be used when the group is digital products alone, so the shopper is sent
        // back to the payment sheet, just as with nothing chosen, and no request goes out.
        QTest::newRow("cash for digital products alone")
            << QStringLiteral("cod") << true << int(CheckoutStep::paymentSheet) << QString() << 0;
        QTest::newRow("the wallet") << QStringLiteral("wallet") << false << int(CheckoutStep::walletDialog) << QString()
                                    << 0;
        QTest::newRow("offline") << QStringLiteral("offline") << false << int(CheckoutStep::offlinePage) << QString() << 0;
        QTest::newRow("a gateway") << QStringLiteral("gateway") << true << nothing << kDigital << 0;
        QTest::newRow("an instalment plan") << QStringLiteral("installment") << false << nothing << QString() << 1;
        QTest::newRow("nothing chosen") << QString() << false << int(CheckoutStep::paymentSheet) << QString() << 0;
    }

    void proceedFollowsTheChoice()
    {
        QFETCH(QString, choice);
        QFETCH(bool, onlyDigitalGroup);
        QFETCH(int, step);
        QFETCH(QString, path);
        QFETCH(int, plans);
        auto t = make();
        t->signedIn = true;
        t->routes->pushNamed(QStringLiteral("CheckoutScreen"));
        // Offline can be chosen only with a list. Loading it through loadMethods() also restarts
        // the record, so the list request does not count against the expected path.
        if (choice == QLatin1String("offline"))
            t->loadMethods();
        // The constructor left "stripe" behind, so "paypal" in the body proves that the gateway
        // chosen here was used.
        if (choice == QLatin1String("gateway"))
            t->checkout->setDigitalPaymentMethodName(1, QStringLiteral("paypal"));
        else if (!choice.isEmpty())
            t->checkout->setOfflineChecked(choice);
        OrderValues order = CheckoutUnderTest::order(QStringLiteral("Ring twice"));
        order.couponCode = QStringLiteral("SAVE");
        const CheckoutStep got = QCoro::waitFor(
            t->checkout->proceed(order, onlyDigitalGroup, PlacementReply{t->callback(), t->routes->pageHandle()}));
        QCOMPARE(int(got), step);
        // The wallet and offline rows expect no request: proceed() only names the dialog or page
        // that comes next, and the placement follows from there.
        QCOMPARE(t->sent->paths(), path.isEmpty() ? QStringList() : QStringList{path});
        QCOMPARE(int(t->plans.size()), plans);
        if (path == kDigital)
            QCOMPARE(m_backend->requestsTo(kDigital).first().json()["payment_method"], Json("paypal"));
        if (plans) {
            QCOMPARE(t->plans[0].addressId, QStringLiteral("12"));
            QCOMPARE(t->plans[0].couponCode, QStringLiteral("SAVE"));
            QCOMPARE(t->plans[0].orderNote, QStringLiteral("Ring twice"));
            // A plan placed is an order placed, told as such.
            QCOMPARE(t->outcomes.size(), 1);
            QCOMPARE(t->outcomes[0].message, getTranslated("installment_order_placed"));
        }
        QVERIFY(!t->checkout->isLoading());
    }

    void nothingGoesWhileAPlanIsPlaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cash on delivery") << QStringLiteral("cod");
        QTest::newRow("wallet") << QStringLiteral("wallet");
        QTest::newRow("a gateway") << QStringLiteral("digital");
    }

    void nothingGoesWhileAPlanIsPlaced()
    {
        QFETCH(QString, kind);
        auto t = make();
        t->planRunning = true;
        // Cash is chosen so that proceed() would send an order if the running plan did not hold it
        // back.
        t->checkout->setOfflineChecked(QStringLiteral("cod"));
        QVERIFY(t->checkout->isPlacing());
        QCOMPARE(QCoro::waitFor(t->checkout->proceed(CheckoutUnderTest::order(QString()), false, {})),
                 CheckoutStep::nothing);
        // Calls place() directly as well, so the block has to sit in the placement itself and not
        // just in proceed().
        t->start(kind);
        QTRY_COMPARE(t->sent->inFlight(), 0);
        QVERIFY(t->sent->paths().isEmpty());
        QVERIFY(t->outcomes.isEmpty());
        QVERIFY(!t->checkout->isLoading());
    }

    void aCustomerWithoutAnIdPaysNoGateway()
    {
        auto t = make();
        t->signedIn = true;
        // Signed in, but the profile gives an empty id. The controller must stop there: the guest
        // id is no substitute for a customer, so no request goes out.
        t->customerId.clear();
        t->routes->pushNamed(QStringLiteral("CheckoutScreen"));
        QSignalSpy changed(t->checkout.get(), &ChangeNotifier::changed);
        const ApiResponse response = QCoro::waitFor(t->digital(t->routes->pageHandle()));
        QVERIFY(!response.isOk());
        QVERIFY(t->sent->paths().isEmpty());
        QVERIFY(!t->checkout->isLoading());
        // Busy while the id was asked for, free again after.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(t->routes->topRouteName(), QStringLiteral("CheckoutScreen"));
    }

    // The payment choice ---------------------------------------------------------------

    void thePaymentChoice_data()
    {
        // Steps: "cod", "wallet", "offline", "installment", "gateway:N", "list" (an
        // offline list with methods arrives), "emptyList" (one without), "reset".
        QTest::addColumn<QStringList>("steps");
        // The table keeps two expectations: which flag is set, and the gateway's index, where -1
        // means that no gateway is chosen.
        QTest::addColumn<QString>("chosen"); // the flag set, "gateway", or "" for none
        QTest::addColumn<int>("gateway");
        QTest::newRow("cash") << QStringList{QStringLiteral("cod")} << QStringLiteral("cod") << -1;
        // Choosing a flag again takes it back, so two equal steps end with none. A gateway behaves
        // differently: choosing the same one twice leaves it chosen.
        QTest::newRow("cash twice: nothing") << QStringList{QStringLiteral("cod"), QStringLiteral("cod")} << QString() << -1;
        QTest::newRow("the wallet twice: nothing") << QStringList{QStringLiteral("wallet"), QStringLiteral("wallet")}
                                                   << QString() << -1;
        QTest::newRow("a gateway, then cash") << QStringList{QStringLiteral("gateway:2"), QStringLiteral("cod")}
                                              << QStringLiteral("cod") << -1;
        QTest::newRow("a gateway twice stays") << QStringList{QStringLiteral("gateway:1"), QStringLiteral("gateway:1")}
                                               << QStringLiteral("gateway") << 1;
        QTest::newRow("cash, then a gateway") << QStringList{QStringLiteral("cod"), QStringLiteral("gateway:0")}
                                              << QStringLiteral("gateway") << 0;
        QTest::newRow("cash, then the wallet") << QStringList{QStringLiteral("cod"), QStringLiteral("wallet")}
                                               << QStringLiteral("wallet") << -1;
        QTest::newRow("instalments, then cash") << QStringList{QStringLiteral("installment"), QStringLiteral("cod")}
                                                << QStringLiteral("cod") << -1;
        QTest::newRow("offline without a list") << QStringList{QStringLiteral("offline")} << QString() << -1;
        // The refused choice must leave the one before it alone. Clearing the other flags before
        // checking for a list would lose the wallet here.
        QTest::newRow("offline without a list keeps the choice before")
            << QStringList{QStringLiteral("wallet"), QStringLiteral("offline")} << QStringLiteral("wallet") << -1;
        QTest::newRow("offline with a list") << QStringList{QStringLiteral("list"), QStringLiteral("gateway:3"),
                                                            QStringLiteral("offline")}
                                             << QStringLiteral("offline") << -1;
        QTest::newRow("offline twice: nothing") << QStringList{QStringLiteral("list"), QStringLiteral("offline"),
                                                               QStringLiteral("offline")}
                                                << QString() << -1;
        QTest::newRow("a list without methods ends the offline choice")
            << QStringList{QStringLiteral("list"), QStringLiteral("offline"), QStringLiteral("emptyList")} << QString() << -1;
        QTest::newRow("an unknown kind changes nothing") << QStringList{QStringLiteral("cod"), QStringLiteral("card")}
                                                         << QStringLiteral("cod") << -1;
        QTest::newRow("reset") << QStringList{QStringLiteral("gateway:2"), QStringLiteral("reset")} << QString() << -1;
    }

    void thePaymentChoice()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, chosen);
        QFETCH(int, gateway);
        auto t = make();
        CheckoutController &c = *t->checkout;
        // The rules are checked after every step and not just at the end, so a state that is wrong
        // for a moment is found together with the step that caused it.
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1String("gateway:"))) {
                // Takes the index from the step's text: "gateway:2" is cut at the colon and gives
                // 2.
                c.setDigitalPaymentMethodName(step.section(QLatin1Char(':'), 1).toInt(), QStringLiteral("stripe"));
            } else if (step == QLatin1String("list") || step == QLatin1String("emptyList")) {
                // The answer is replaced before the list is asked for, so the same controller can
                // see a list first and then one without the offline_methods key.
                m_backend->onJson("GET", kOfflineList, step == QLatin1String("list") ? methodList() : Json::object());
                QCoro::waitFor(c.getOfflinePaymentList());
            } else if (step == QLatin1String("reset")) {
                c.resetPaymentMethod();
            } else {
                c.setOfflineChecked(step);
            }
            // At most one of the four, and none of them beside a gateway.
            const int flags = int(c.codChecked()) + int(c.walletChecked()) + int(c.offlineChecked()) + int(c.installmentChecked());
            QVERIFY2(flags <= 1, qPrintable(step));
            QVERIFY2(flags == 0 || c.paymentMethodIndex() == -1, qPrintable(step));
            // Offline may be chosen only while there is a method to pay by. This is what makes an
            // empty list end the choice.
            QVERIFY2(!c.offlineChecked() || (c.offlinePaymentModel() && !c.offlinePaymentModel()->methods().empty()),
                     qPrintable(step));
        }
        QCOMPARE(c.codChecked(), chosen == QLatin1String("cod"));
        QCOMPARE(c.walletChecked(), chosen == QLatin1String("wallet"));
        QCOMPARE(c.offlineChecked(), chosen == QLatin1String("offline"));
        QCOMPARE(c.installmentChecked(), chosen == QLatin1String("installment"));
        QCOMPARE(c.paymentMethodIndex(), gateway);
        // The last gateway's key stays whatever else is chosen.
        if (steps.join(QLatin1Char(',')).contains(QLatin1String("gateway")))
            QCOMPARE(c.digitalPaymentMethodName(), QStringLiteral("stripe"));
    }

    void choosingOfflineAsksTheFirstMethodsQuestions()
    {
        auto t = make();
        CheckoutController &c = *t->checkout;
        QCoro::waitFor(c.getOfflinePaymentList());
        // Loading preselects position 0, but the questions are set up by choosing offline, so the
        // keys are still empty at this point.
        QCOMPARE(c.offlineMethodSelectedIndex(), 0);
        // Loading the list asks nothing yet.
        QVERIFY(c.inputFieldKeys().empty());
        c.setOfflineChecked(QStringLiteral("offline"));
        QCOMPARE(c.offlineMethodSelectedId(), 4);
        QCOMPARE(c.offlineMethodSelectedName(), QStringLiteral("Bank transfer"));
        QCOMPARE(c.inputFieldKeys(), (std::vector<std::optional<QString>>{QStringLiteral("transaction_id"),
                                                                        QStringLiteral("sender_name")}));
        QCOMPARE(c.inputFieldTexts(), (QStringList{QString(), QString()}));
        c.setInputFieldText(0, QStringLiteral("TX"));
        // Another method starts afresh; a method out of the list changes nothing.
        c.setOfflinePaymentMethodSelectedIndex(1);
        QCOMPARE(c.offlineMethodSelectedId(), 9);
        QVERIFY(c.inputFieldTexts().isEmpty());
        // Positions 2 and -1 lie outside the two methods. The selection stays at 1 and is not
        // moved to the nearest valid position.
        c.setOfflinePaymentMethodSelectedIndex(2);
        c.setOfflinePaymentMethodSelectedIndex(-1);
        QCOMPARE(c.offlineMethodSelectedIndex(), 1);
        // A position without a field is ignored, and in particular the list of texts does not grow
        // to reach it.
        c.setInputFieldText(5, QStringLiteral("nowhere"));
        QVERIFY(c.inputFieldTexts().isEmpty());
    }

    // What decides the toast is where the reading fails. Valid JSON of the wrong shape is dropped
    // in silence, while a body that is no JSON and a 500 show one error each.
    void anUnreadableOrFailedListKeepsTheOldOne_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("toasts");
        QTest::newRow("a method that is no object") << 200 << QByteArray("{\"offline_methods\":[7]}") << 0;
        QTest::newRow("an id as a text") << 200 << QByteArray("{\"offline_methods\":[{\"id\":\"4\"}]}") << 0;
        QTest::newRow("questions that are no list") << 200 << QByteArray("{\"offline_methods\":[{\"method_informations\":{}}]}") << 0;
        QTest::newRow("malformed") << 200 << QByteArray("{\"offline_methods\":[") << 1;
        QTest::newRow("a list") << 200 << QByteArray("[]") << 0;
        QTest::newRow("server error") << 500 << QByteArray("{\"message\":\"Server Error\"}") << 1;
    }

    void anUnreadableOrFailedListKeepsTheOldOne()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, toasts);
        auto t = make();
        CheckoutController &c = *t->checkout;
        // The first load uses the default answer and gives the two methods that must survive the
        // second, bad one.
        QCoro::waitFor(c.getOfflinePaymentList());
        c.setOfflineChecked(QStringLiteral("offline"));
        m_backend->on("GET", kOfflineList, [status, body](const RecordedRequest &) {
            FakeResponse response;
            response.status = status;
            // Set as raw bytes, because the malformed row could not be expressed as a Json value.
            response.body = body;
            return response;
        });
        QSignalSpy changed(&c, &ChangeNotifier::changed);
        QCoro::waitFor(c.getOfflinePaymentList());
        // Listeners are told once although the list stayed as it was, so a view that waits for the
        // load to end is still updated.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(t->messages->errorTexts().size()), toasts);
        QVERIFY(c.offlinePaymentModel());
        QCOMPARE(c.offlinePaymentModel()->methods().size(), size_t(2));
        QVERIFY(c.offlineChecked());
        QCOMPARE(c.inputFieldKeys().size(), size_t(2));
    }

    void theOfflineRecords()
    {
        // A missing list leaves the field unset, yet methods() gives an empty list, so callers can
        // loop over it without checking first.
        const OfflinePaymentModel none = modelOf(Json::object());
        QVERIFY(!none.offlineMethods);
        QVERIFY(none.methods().empty());
        const OfflinePaymentModel model = modelOf(methodList());
        const OfflineMethods &bank = model.methods().at(0);
        QCOMPARE(bank.methodFields->at(0).inputName, std::optional<QString>(QStringLiteral("swift_code")));
        QCOMPARE(bank.methodFields->at(0).inputData, std::optional<QString>(QStringLiteral("RAFIIQBA")));
        QVERIFY(bank.methodInformations->at(0).required());
        QVERIFY(!bank.methodInformations->at(1).required());
        QCOMPARE(bank.methodInformations->at(0).customerPlaceholder, std::optional<QString>(QStringLiteral("type it")));
        const OfflineMethods &office = model.methods().at(1);
        // Fields that are missing stay unset and are not turned into empty lists, so the two must
        // be checked before they are used.
        QVERIFY(!office.methodFields);
        QVERIFY(!office.methodInformations);
        // Every field may be missing, also in a question.
        const std::optional<MethodInformations> bare = readRecord<MethodInformations>(JsonValue(Json::object()));
        // A question that does not say whether it is required counts as optional.
        QVERIFY(bare && !bare->customerInput && !bare->required());
    }

    // The addresses chosen ---------------------------------------------------------------

    void theAddressChoiceFollowsTheAddress()
    {
        auto t = make();
        CheckoutController &c = *t->checkout;
        t->addresses = std::vector<AddressModel>{address(10), address(11), address(12)};
        // Chooses by position, but what is remembered is the address: position 2 is id 12, and
        // addressIndex() looks up where that id is now. In the lists that follow it is found at 1,
        // at 1 again, then at 0, and then not at all.
        c.setAddressIndex(2);
        c.setBillingAddressIndex(1);
        QCOMPARE(c.addressId(), std::optional<qint64>(12));
        // A reload without the one before it: the choice moves up with it.
        t->addresses = std::vector<AddressModel>{address(10), address(12)};
        QCOMPARE(c.addressIndex(), std::optional<int>(1));
        // Billing was position 1, id 11, which is gone from the new list. Position 1 exists there
        // but is another address, so no choice is reported.
        QVERIFY(!c.billingAddressIndex());
        // Put in another order, and with a new address in front.
        t->addresses = std::vector<AddressModel>{address(30), address(12), address(10)};
        QCOMPARE(c.addressIndex(), std::optional<int>(1));
        t->addresses = std::vector<AddressModel>{address(12), address(30)};
        QCOMPARE(c.addressIndex(), std::optional<int>(0));
        // Deleted: none, never its neighbour.
        t->addresses = std::vector<AddressModel>{address(30), address(10)};
        QVERIFY(!c.addressIndex());
        // Not loaded: none.
        t->addresses.reset();
        QVERIFY(!c.addressIndex());
        // A position outside the list, or none, chooses nothing.
        t->addresses = std::vector<AddressModel>{address(30)};
        // The list has one entry, so position 3 is out of range and leaves no address chosen.
        c.setAddressIndex(3);
        QVERIFY(!c.addressIndex());
        c.setAddressIndex(0);
        QCOMPARE(c.addressIndex(), std::optional<int>(0));
        c.setAddressIndex(std::nullopt);
        QVERIFY(!c.addressId());
    }

    void theAddressIdsSent_data()
    {
        QTest::addColumn<bool>("billingInput");
        QTest::addColumn<bool>("sameAsBilling");
        QTest::addColumn<int>("delivery"); // -1: none chosen
        QTest::addColumn<int>("billing");
        QTest::addColumn<QString>("addressId");
        QTest::addColumn<QString>("billingAddressId");
        QTest::newRow("both chosen") << true << false << 0 << 1 << "12" << "15";
        QTest::newRow("same as delivery") << true << true << 0 << 1 << "12" << "12";
        // With "same as delivery" ticked, billing follows the delivery address even when there is
        // none: the billing address chosen separately, id 15, is not used as a fallback.
        QTest::newRow("same, no delivery") << true << true << -1 << 1 << "" << "";
        QTest::newRow("no billing chosen") << true << false << 1 << -1 << "15" << "";
        // Where the shop takes no billing address, none is sent.
        QTest::newRow("billing input off") << false << false << 0 << 1 << "12" << "";
        QTest::newRow("nothing chosen") << true << false << -1 << -1 << "" << "";
    }

    void theAddressIdsSent()
    {
        QFETCH(bool, billingInput);
        QFETCH(bool, sameAsBilling);
        QFETCH(int, delivery);
        QFETCH(int, billing);
        QFETCH(QString, addressId);
        QFETCH(QString, billingAddressId);
        auto t = make();
        CheckoutController &c = *t->checkout;
        // The table's -1 becomes an empty optional here, so the controller is given "none" and not
        // a negative position.
        c.setAddressIndex(delivery < 0 ? std::nullopt : std::optional<int>(delivery));
        c.setBillingAddressIndex(billing < 0 ? std::nullopt : std::optional<int>(billing));
        if (sameAsBilling)
            c.setSameAsBilling();
        // The switch for the billing input is passed in on each call. When it is off, the billing
        // text is empty although an address is chosen.
        const AddressIdTexts ids = c.addressIdTexts(billingInput);
        QCOMPARE(ids.addressId, addressId);
        QCOMPARE(ids.billingAddressId, billingAddressId);
        // An address deleted since: nothing is sent for it.
        t->addresses = std::vector<AddressModel>{address(30)};
        QCOMPARE(c.addressIdTexts(billingInput).addressId, QString());
        QCOMPARE(c.addressIdTexts(billingInput).billingAddressId, QString());
    }

    void aSignOutForgetsEverything()
    {
        // The held answer says that an account was made. If the old placement went on after the
        // sign-out, newUser() would turn true, which the last checks would catch.
        m_backend->on("GET", kCod, [](const RecordedRequest &) { return held(FakeResponse::json(Json{{"new_user", true}})); });
        auto t = make();
        CheckoutController &c = *t->checkout;
        QCoro::waitFor(c.getOfflinePaymentList());
        c.setOfflineChecked(QStringLiteral("offline"));
        c.setInputFieldText(0, QStringLiteral("TX"));
        c.setAddressIndex(0);
        c.setBillingAddressIndex(1);
        c.setSameAsBilling();
        c.setIsCheckCreateAccount(true);
        c.setPassword(QStringLiteral("secret-1"));
        c.setConfirmPassword(QStringLiteral("secret-1"));
        c.setOrderNote(QStringLiteral("note"));
        // Choosing a gateway ends the offline choice, but the loaded list, its questions and the
        // typed text are still there for the sign-out to clear.
        c.setDigitalPaymentMethodName(1, QStringLiteral("paypal"));
        t->start(QStringLiteral("cod"));
        QVERIFY(c.isLoading());
        // Created after the placement has started, so its opening notification is not counted and
        // the sign-out alone accounts for the 1 below.
        QSignalSpy changed(&c, &ChangeNotifier::changed);

        c.forgetSignedOutPersonsData();
        QCOMPARE(changed.count(), 1);
        // The busy state ends at once, although the request is still on its way, so the next
        // person is not kept waiting by it.
        QVERIFY(!c.isLoading());
        QVERIFY(!c.addressIndex() && !c.billingAddressIndex() && !c.addressId());
        QVERIFY(!c.sameAsBilling() && !c.isCheckCreateAccount() && !c.newUser());
        QVERIFY(c.password().isEmpty() && c.confirmPassword().isEmpty() && c.orderNote().isEmpty());
        QCOMPARE(c.paymentMethodIndex(), -1);
        QVERIFY(c.digitalPaymentMethodName().isEmpty());
        QVERIFY(!c.offlineChecked() && !c.offlinePaymentModel());
        QVERIFY(c.inputFieldKeys().empty() && c.inputFieldTexts().isEmpty());
        // Back to -1, the state with no list. A loaded list would have given 0.
        QCOMPARE(c.offlineMethodSelectedIndex(), -1);

        // The placement of the person who left ends without a word.
        QTRY_COMPARE(m_backend->heldCount(), 1);
        m_backend->releaseHeld();
        // The late answer has to be delivered before the checks below mean anything; without the
        // wait they would pass simply because it had not come yet.
        QTRY_COMPARE(t->sent->inFlight(), 0);
        // Still the sign-out's single notification: the late answer neither notifies, calls back
        // nor shows a message.
        QCOMPARE(changed.count(), 1);
        QVERIFY(t->outcomes.isEmpty());
        QVERIFY(!c.newUser());
        QVERIFY(t->messages->toasts.isEmpty());
    }

private:
    // The answers every case starts with; a case's own answers take their place.
    void serveDefaults()
    {
        // Cash and the wallet are served as GET, offline and the gateway as POST, the methods that
        // the controller uses. Registering the same path again in a case replaces the answer given
        // here.
        for (const QString &path : {kCod, kWallet})
            m_backend->onJson("GET", path, Json{{"message", "Order placed"}, {"order_ids", Json::array({1})}});
        m_backend->onJson("POST", kOffline, Json{{"message", "Order placed"}});
        m_backend->onJson("POST", kDigital, Json{{"redirect_link", "https://pay.example/checkout/77"}});
        m_backend->onJson("GET", kOfflineList, methodList());
    }

    // Each call builds a fresh controller and client for the backend that init() started, so a
    // case has to call it after that and usually does so once.
    std::unique_ptr<CheckoutUnderTest> make() { return makeUnderTest<CheckoutUnderTest>(); }
};

// Provides main() for the test program. The class with Q_OBJECT is defined in a .cpp, so its
// generated moc code has to be included after it, or the test would not link.
QORVEL_TEST_MAIN(TestCheckoutController)
#include "tst_checkout_controller.moc"
