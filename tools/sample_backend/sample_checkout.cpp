// The sample shop's checkout: the offline methods (a bank transfer that asks for the
// transaction number and the sender's name, and a transfer office that asks nothing),
// and the placements. Cash on delivery, the wallet and an offline method turn the cart's
// checked lines into one order per shop, kept for the run, and take those lines out of
// the cart; the wallet pays from the signed-in customer's balance (403 when it is
// short). A guest who asks for an account with a password gets "new_user" true. A
// gateway payment is placed the same way, paid, once the shopper pays on the sample
// gateway's page (sample_gateway.cpp), through SampleShop::placeGatewayOrder.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QByteArray>

#include <map>
#include <memory>

using Json = nlohmann::ordered_json;

namespace {

bool arabic(const RecordedRequest &request)
{
    return request.header("lang") == "ar";
}

std::string says(const RecordedRequest &request, const char *english, const char *arabicText)
{
    return arabic(request) ? arabicText : english;
}

FakeResponse refused(const RecordedRequest &request, const char *code, const char *english, const char *arabicText,
                     int status = 403)
{
    return FakeResponse::json(
        Json{{"errors", Json::array({Json{{"code", code}, {"message", says(request, english, arabicText)}}})}}, status);
}

// The methods in the request's language: the bank's code stays in capitals.
Json offlineMethods(const RecordedRequest &request)
{
    const auto field = [&request](const char *name, const char *english, const char *arabicText) {
        return Json{{"input_name", name}, {"input_data", says(request, english, arabicText)}};
    };
    const auto question = [](const char *key, const char *placeholder, int required) {
        return Json{{"customer_input", key}, {"customer_placeholder", placeholder}, {"is_required", required}};
    };
    return Json::array({
        Json{{"id", 1},
             {"method_name", says(request, "Bank transfer", "تحويل مصرفي")},
             {"method_fields", Json::array({field("bank_name", "Rafidain Bank, Karrada branch", "مصرف الرافدين، فرع الكرادة"),
                                            field("account_name", "Qorvel Trading LLC", "شركة قورفل للتجارة"),
                                            field("account_number", "IQ12 RAFI 0000 4412 8870", "IQ12 RAFI 0000 4412 8870"),
                                            field("swift_code", "RAFIIQBA", "RAFIIQBA")})},
             {"method_informations", Json::array({question("transaction_number", "enter_the_transaction_number", 1),
                                                  question("sender_name", "name_on_the_transfer", 0)})},
             {"status", 1},
             {"created_at", "2025-01-12T08:00:00.000000Z"},
             {"updated_at", "2025-06-02T08:00:00.000000Z"}},
        Json{{"id", 2},
             {"method_name", says(request, "Al-Nahrain transfer office", "مكتب النهرين للتحويل")},
             {"method_fields", Json::array({field("office", "Al-Nahrain Exchange, Saadoun Street, Baghdad",
                                                  "صيرفة النهرين، شارع السعدون، بغداد"),
                                            field("phone", "+964 770 555 0142", "+964 770 555 0142")})},
             {"status", 1},
             {"created_at", "2025-02-20T08:00:00.000000Z"},
             {"updated_at", "2025-02-20T08:00:00.000000Z"}},
    });
}

// What a placement sends, from the query (cash, wallet) or the body (offline).
struct Placement
{
    std::string addressId;
    std::string billingAddressId;
    std::string couponCode;
    double couponDiscount = 0;
    std::string orderNote;
    std::string guestId;
    bool isGuest = true;
    bool createAccount = false;
    std::string password;
    std::string paymentMethod;
    bool paid = false;
    std::string paymentNote;
    Json paymentInformations = Json::object();
};

std::string text(const Json &body, const char *key)
{
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

Placement fromQuery(const RecordedRequest &request, const char *method)
{
    const auto value = [&request](const char *key) { return request.queryValue(QString::fromLatin1(key)).toStdString(); };
    Placement placement;
    placement.addressId = value("address_id");
    placement.billingAddressId = value("billing_address_id");
    placement.couponCode = value("coupon_code");
    placement.couponDiscount = QString::fromStdString(value("coupon_discount")).toDouble();
    placement.orderNote = value("order_note");
    placement.guestId = value("guest_id");
    placement.isGuest = value("is_guest") == "1";
    placement.createAccount = value("is_check_create_account") == "1";
    placement.password = value("password");
    placement.paymentMethod = method;
    return placement;
}

// A gateway payment's body: its texts, and "is_guest" as a JSON boolean.
Placement fromDigitalBody(const RecordedRequest &request)
{
    const Json body = request.json();
    Placement placement;
    placement.addressId = text(body, "address_id");
    placement.billingAddressId = text(body, "billing_address_id");
    placement.couponCode = text(body, "coupon_code");
    placement.couponDiscount = QString::fromStdString(text(body, "coupon_discount")).toDouble();
    placement.orderNote = text(body, "order_note");
    placement.guestId = text(body, "guest_id");
    placement.isGuest = body.contains("is_guest") && body["is_guest"].is_boolean() && body["is_guest"].get<bool>();
    placement.createAccount = text(body, "is_check_create_account") == "1";
    placement.password = text(body, "password");
    placement.paymentMethod = text(body, "payment_method");
    placement.paid = true;
    return placement;
}

Placement fromOfflineBody(const RecordedRequest &request)
{
    const Json body = request.json();
    Placement placement;
    placement.addressId = text(body, "address_id");
    placement.billingAddressId = text(body, "billing_address_id");
    placement.couponCode = text(body, "coupon_code");
    placement.couponDiscount = QString::fromStdString(text(body, "coupon_discount")).toDouble();
    placement.orderNote = text(body, "order_note");
    placement.guestId = text(body, "guest_id");
    placement.isGuest = text(body, "is_guest") == "1";
    placement.createAccount = text(body, "is_check_create_account") == "1";
    placement.password = text(body, "password");
    placement.paymentMethod = "offline_payment";
    placement.paymentNote = text(body, "payment_note");
    const QByteArray informations = QByteArray::fromBase64(QByteArray::fromStdString(text(body, "method_informations")));
    Json answers = Json::parse(informations.toStdString(), nullptr, false);
    placement.paymentInformations = answers.is_object() ? answers : Json::object();
    placement.paymentInformations["method_id"] = text(body, "method_id");
    placement.paymentInformations["method_name"] = text(body, "method_name");
    return placement;
}

// One order per shop of the checked lines; the coupon's discount goes to the first.
Json ordersOf(const Json &lines, const Placement &placement, const Json &customerId, qint64 &nextId)
{
    std::vector<std::string> groups;
    std::map<std::string, Json> linesOf;
    for (const Json &line : lines) {
        const std::string group = line.value("cart_group_id", std::string());
        if (!linesOf.count(group)) {
            groups.push_back(group);
            linesOf[group] = Json::array();
        }
        linesOf[group].push_back(line);
    }
    Json orders = Json::array();
    for (const std::string &group : groups) {
        double amount = 0;
        double tax = 0;
        double shipping = 0;
        double discount = 0;
        Json details = Json::array();
        for (const Json &line : linesOf[group]) {
            const double quantity = SampleRequests::numberOf(line["quantity"]);
            amount += SampleRequests::numberOf(line["price"]) * quantity;
            discount += SampleRequests::numberOf(line["discount"]) * quantity;
            if (line.value("tax_model", std::string()) == "exclude")
                tax += SampleRequests::numberOf(line["tax"]) * quantity;
            shipping += SampleRequests::numberOf(line["shipping_cost"]);
            details.push_back({{"product_id", line["product_id"]},
                               {"name", line["name"]},
                               {"qty", quantity},
                               {"price", line["price"]},
                               {"discount", line["discount"]},
                               {"tax", line["tax"]},
                               {"variant", line["variant"]}});
        }
        const double coupon = orders.empty() ? placement.couponDiscount : 0.0;
        const Json &head = linesOf[group].front();
        orders.push_back({{"id", nextId++},
                          {"customer_id", customerId},
                          {"is_guest", placement.isGuest ? 1 : 0},
                          {"guest_id", placement.guestId},
                          {"seller_id", head["seller_id"]},
                          {"seller_is", head["seller_is"]},
                          {"order_status", "pending"},
                          {"payment_method", placement.paymentMethod},
                          {"payment_status", placement.paid || placement.paymentMethod == "pay_by_wallet" ? "paid" : "unpaid"},
                          {"payment_note", placement.paymentNote},
                          {"offline_payment_info", placement.paymentInformations},
                          {"order_amount", SampleRequests::cents(amount - discount + tax + shipping - coupon)},
                          {"discount_amount", SampleRequests::cents(coupon)},
                          {"coupon_code", placement.couponCode},
                          {"shipping_cost", SampleRequests::cents(shipping)},
                          {"total_tax_amount", SampleRequests::cents(tax)},
                          {"shipping_address", placement.addressId},
                          {"billing_address", placement.billingAddressId},
                          {"order_note", placement.orderNote},
                          {"created_at", SampleRequests::timeStamp()},
                          {"details", details}});
    }
    return orders;
}

double totalOf(const Json &orders)
{
    double total = 0;
    for (const Json &order : orders)
        total += SampleRequests::numberOf(order["order_amount"]);
    return SampleRequests::cents(total);
}

// Places the checked lines as `placement` says; `wallet` pays from the balance. A dry
// run only checks, and answers the amount due.
FakeResponse place(SampleShop &shop, const RecordedRequest &request, const Placement &placement, qint64 &nextId,
                   bool dryRun = false)
{
    const Json customer = shop.customerRecordOf(request);
    const bool signedIn = customer.is_object();
    if (placement.paymentMethod == "pay_by_wallet" && !signedIn)
        return refused(request, "wallet", "Sign in to pay from your wallet", "سجّل الدخول للدفع من محفظتك");
    const Json lines = shop.checkedCartLines(request);
    if (lines.empty())
        return refused(request, "cart", "Your cart has nothing to order", "لا يوجد في سلتك ما يمكن طلبه");
    bool physical = false;
    for (const Json &line : lines)
        physical = physical || line.value("product_type", std::string()) == "physical";
    if (physical && placement.addressId.empty())
        return refused(request, "address_id", "Choose a delivery address", "اختر عنوان التوصيل");
    if (placement.isGuest && placement.createAccount && placement.password.size() < 8)
        return refused(request, "password", "The password must have at least 8 characters",
                       "يجب أن تتكون كلمة المرور من 8 أحرف على الأقل", 422);

    qint64 firstId = nextId;
    Json orders = ordersOf(lines, placement, signedIn ? customer["id"] : Json(nullptr), firstId);
    if (dryRun)
        return FakeResponse::json(Json{{"order_amount", totalOf(orders)}});
    if (placement.paymentMethod == "pay_by_wallet" && !shop.debitWallet(request, totalOf(orders)))
        return refused(request, "wallet", "Your wallet balance is not enough for this order",
                       "رصيد محفظتك لا يكفي لهذا الطلب");
    nextId = firstId;
    Json ids = Json::array();
    for (Json &order : orders) {
        ids.push_back(order["id"]);
        shop.orders().push_back(std::move(order));
    }
    shop.takeCheckedCartLines(request);
    Json answer{{"message", says(request, "Order placed successfully", "تم تقديم الطلب بنجاح")}, {"order_ids", ids}};
    if (!signedIn)
        answer["new_user"] = placement.createAccount && !placement.password.empty();
    return FakeResponse::json(answer);
}

} // namespace

void registerCheckout(FakeBackend &backend, SampleShop &shop)
{
    auto nextOrder = std::make_shared<qint64>(100231);
    SampleShop *owner = &shop;

    backend.on("GET", QStringLiteral("/api/v1/customer/order/offline-payment-method-list"),
               [](const RecordedRequest &request) {
                   return FakeResponse::json(Json{{"offline_methods", offlineMethods(request)}});
               });

    backend.on("GET", QStringLiteral("/api/v1/customer/order/place"), [owner, nextOrder](const RecordedRequest &request) {
        return place(*owner, request, fromQuery(request, "cash_on_delivery"), *nextOrder);
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/order/place-by-wallet"),
               [owner, nextOrder](const RecordedRequest &request) {
                   return place(*owner, request, fromQuery(request, "pay_by_wallet"), *nextOrder);
               });

    backend.on("POST", QStringLiteral("/api/v1/customer/order/place-by-offline-payment"),
               [owner, nextOrder](const RecordedRequest &request) {
                   const Placement placement = fromOfflineBody(request);
                   const std::string methodId = placement.paymentInformations.value("method_id", std::string());
                   const Json methods = offlineMethods(request);
                   const Json *method = nullptr;
                   for (const Json &candidate : methods)
                       if (std::to_string(candidate.value("id", 0)) == methodId)
                           method = &candidate;
                   if (!method)
                       return refused(request, "method_id", "Choose a way to pay", "اختر طريقة الدفع");
                   for (const Json &question : method->value("method_informations", Json::array())) {
                       const std::string key = question.value("customer_input", std::string());
                       if (question.value("is_required", 0) == 1
                           && QString::fromStdString(text(placement.paymentInformations, key.c_str())).trimmed().isEmpty())
                           return refused(request, key.c_str(), "Please answer every required question",
                                          "يرجى الإجابة عن كل سؤال مطلوب", 422);
                   }
                   return place(*owner, request, placement, *nextOrder);
               });

    shop.setGatewayPlacement([owner, nextOrder](const RecordedRequest &request, bool dryRun) {
        const FakeResponse answer = place(*owner, request, fromDigitalBody(request), *nextOrder, dryRun);
        return std::make_pair(answer.status, Json::parse(answer.body.toStdString(), nullptr, false));
    });
}
