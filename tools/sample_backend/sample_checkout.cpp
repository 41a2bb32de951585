// The sample shop's checkout: the offline methods (a bank transfer that asks for the
// transaction number and the sender's name, and a transfer office that asks nothing),
// and the placements. Cash on delivery, the wallet and an offline method turn the cart's
// checked lines into one order per shop, kept for the run, and take those lines out of
// the cart; the wallet pays from the signed-in customer's balance (403 when it is
// short). Each order costs what the checkout showed (SampleShop::checkoutTotals: the
// lines after their discounts, excluded tax, shipping less free delivery, the coupon
// as the coupons module gives it) and records every key the shop's own orders carry.
// A guest who asks for an account (a password of 8 or more) gets one with the phone of
// the order's address, signs in with it and finds the order under it; "new_user" says
// so ("Already registered " when the phone has an account). A gateway payment is placed
// the same way, paid, once the shopper pays on the sample gateway's page
// (sample_gateway.cpp), through SampleShop::placeGatewayOrder.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_pricing.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QByteArray>
#include <QStringList>

#include <map>
#include <memory>

using SampleRequests::member;
using SampleRequests::phoneOf;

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
    return body.contains(key) && member(body, key).is_string() ? member(body, key).get<std::string>() : std::string();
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
    placement.isGuest = body.contains("is_guest") && member(body, "is_guest").is_boolean() && member(body, "is_guest").get<bool>();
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

// An address of the book as an order keeps it; with its position for the billing one.
Json addressData(const Json &address, bool billing)
{
    if (!address.is_object())
        return nullptr;
    Json kept = Json::object();
    for (const char *key : {"id", "contact_person_name", "address_type", "address", "city", "zip", "phone",
                            "created_at", "updated_at", "country"})
        kept[key] = member(address, key);
    if (billing) {
        kept["latitude"] = member(address, "latitude");
        kept["longitude"] = member(address, "longitude");
    }
    return kept;
}

// Who an order is for: the signed-in customer, or a guest (with the phone of the order's
// address, by which the guest can track it; an account made at the checkout makes the
// guest a customer).
struct Buyer
{
    Json customerId = nullptr;
    std::string phone;
    bool guest = true;
};

// One order per shop group of the checked lines, as the store keeps orders: each line
// with the discount and tax of all its units, the group's shipping (shipping free when
// free delivery takes all of it) and its share of the coupon, taken from the groups
// whose lines the coupon counts first, never more than a group's total.
Json ordersOf(const SamplePricing::Totals &totals, const Placement &placement, const Buyer &buyer,
              const SamplePricing::Coupon &coupon, const Json &shipping, const Json &billing, qint64 &nextId)
{
    std::map<std::string, Money> share;
    Money left = coupon.discount;
    const auto take = [&](const SamplePricing::Group &group) {
        const Money taken = std::min(left, std::max(Money(), group.payable() - share[group.cartGroupId]));
        share[group.cartGroupId] += taken;
        left -= taken;
    };
    for (const std::string &id : coupon.groups)
        for (const SamplePricing::Group &group : totals.groups)
            if (group.cartGroupId == id)
                take(group);
    for (const SamplePricing::Group &group : totals.groups)
        take(group);

    Json orders = Json::array();
    const bool paid = placement.paid || placement.paymentMethod == "pay_by_wallet";
    for (const SamplePricing::Group &group : totals.groups) {
        Json details = Json::array();
        for (const Json &line : group.lines) {
            const Money quantity = SamplePricing::moneyOf(member(line, "quantity"));
            const bool excluded = member(line, "tax_model") == Json("exclude");
            details.push_back(
                {{"product_id", member(line, "product_id")},
                 {"qty", SampleRequests::integerIn(line, "quantity", 1)},
                 {"price", member(line, "price")},
                 {"tax", SamplePricing::amountJson(excluded ? SamplePricing::moneyOf(member(line, "tax")) * quantity : Money())},
                 {"discount", SamplePricing::amountJson(SamplePricing::moneyOf(member(line, "discount")) * quantity)},
                 {"variant", member(line, "variant").is_string() ? member(line, "variant") : Json("")},
                 {"name", member(line, "name")}});
        }
        const Json &head = group.lines.front();
        const bool admin = member(head, "seller_is") == Json("admin");
        const Money couponShare = share[group.cartGroupId];
        // Free delivery takes the whole shipping off: the order records its cost, ships free.
        const bool shipsFree = group.shipping > Money() && group.freeDelivery >= group.shipping;
        const Money shippingCharged = shipsFree ? Money() : group.shipping - group.freeDelivery;
        const Money total = SamplePricing::cents(group.amount() + group.tax + shippingCharged - couponShare);
        Json order{{"id", nextId++},
                   {"customer_id", buyer.customerId},
                   {"customer_phone", buyer.phone},
                   {"is_guest", buyer.guest ? 1 : 0},
                   {"guest_id", placement.guestId},
                   {"seller_id", admin ? 0 : SampleRequests::integerIn(head, "seller_id", 0)},
                   {"seller_is", admin ? "admin" : "seller"},
                   {"order_status", "pending"},
                   {"payment_method", placement.paymentMethod},
                   {"payment_status", paid ? "paid" : "unpaid"},
                   {"payment_note", placement.paymentNote},
                   {"offline_payment_info", placement.paymentInformations},
                   {"order_amount", SamplePricing::amountJson(total)},
                   {"paid_amount", SamplePricing::amountJson(paid ? total : Money())},
                   {"discount_amount", SamplePricing::amountJson(couponShare)},
                   {"coupon_code", couponShare > Money() ? Json(placement.couponCode) : Json(nullptr)},
                   {"shipping_cost", SamplePricing::amountJson(shipsFree ? group.shipping : shippingCharged)},
                   {"total_tax_amount", SamplePricing::amountJson(group.tax)},
                   {"shipping_address", placement.addressId},
                   {"billing_address", placement.billingAddressId},
                   {"order_note", placement.orderNote.empty() ? Json(nullptr) : Json(placement.orderNote)},
                   {"created_at", SampleRequests::timeStamp()},
                   {"updated_at", SampleRequests::timeStamp()},
                   {"details", details}};
        if (group.physical && shipping.is_object()) {
            order["shipping_address_data"] = shipping;
            order["billing_address_data"] = billing.is_object() ? billing : shipping;
        } else if (billing.is_object()) {
            order["billing_address_data"] = billing;
        }
        if (shipsFree)
            order["is_shipping_free"] = true;
        orders.push_back(std::move(order));
    }
    return orders;
}

Money totalOf(const Json &orders)
{
    Money total;
    for (const Json &order : orders)
        total += SamplePricing::moneyOf(member(order, "order_amount"));
    return total;
}

FakeResponse alreadyRegistered()
{
    // The words the program recognises, trailing blank and all.
    return FakeResponse::json(
        Json{{"errors", Json::array({Json{{"code", "phone"}, {"message", "Already registered "}}})}}, 403);
}

// Places the checked lines as `placement` says; `wallet` pays from the balance. A dry
// run only checks, and answers the amount due. A guest who asks for an account gets
// one with the phone of the order's address and the password given, and the orders
// are that customer's.
FakeResponse place(SampleShop &shop, const RecordedRequest &request, const Placement &placement, qint64 &nextId,
                   bool dryRun = false)
{
    const Json customer = shop.customerRecordOf(request);
    const bool signedIn = customer.is_object();
    if (placement.paymentMethod == "pay_by_wallet" && !signedIn)
        return refused(request, "wallet", "Sign in to pay from your wallet", "سجّل الدخول للدفع من محفظتك");
    const SamplePricing::Totals totals = shop.checkoutTotals(request);
    if (totals.groups.empty())
        return refused(request, "cart", "Your cart has nothing to order", "لا يوجد في سلتك ما يمكن طلبه");
    const Json shipping = placement.addressId.empty() ? Json() : shop.addressOf(request, placement.addressId);
    if (totals.physical && !shipping.is_object())
        return refused(request, "address_id", "Choose a delivery address", "اختر عنوان التوصيل");
    const Json billing =
        placement.billingAddressId.empty() ? Json() : shop.addressOf(request, placement.billingAddressId);

    SamplePricing::Coupon coupon;
    if (!placement.couponCode.empty() && shop.knowsCoupons()) {
        const std::optional<SamplePricing::Coupon> found =
            shop.couponDiscount(request, QString::fromStdString(placement.couponCode));
        if (!found)
            return refused(request, "coupon_code", "This coupon cannot be used for this order",
                           "لا يمكن استخدام هذه القسيمة لهذا الطلب");
        coupon = *found;
    } else if (!placement.couponCode.empty() && placement.couponDiscount > 0) {
        // A shop served without its coupons takes the discount the checkout showed.
        coupon.discount = Money::fromDouble(placement.couponDiscount);
    }

    Buyer buyer;
    if (signedIn) {
        buyer.customerId = member(customer, "id");
        buyer.phone = shop.customerOf(request);
        buyer.guest = false;
    } else {
        const Json &contact = shipping.is_object() ? shipping : billing;
        buyer.phone = phoneOf(SampleRequests::textIn(contact, "phone"));
    }
    const bool makesAccount = !signedIn && placement.createAccount;
    if (makesAccount) {
        if (placement.password.size() < 8)
            return refused(request, "password", "The password must have at least 8 characters",
                           "يجب أن تتكون كلمة المرور من 8 أحرف على الأقل", 422);
        if (buyer.phone.size() < 8)
            return refused(request, "phone", "The order's address needs a phone number for your account",
                           "يحتاج عنوان الطلب إلى رقم هاتف لحسابك", 422);
        if (shop.hasCustomer(buyer.phone))
            return alreadyRegistered();
    }

    qint64 firstId = nextId;
    Json orders = ordersOf(totals, placement, buyer, coupon, addressData(shipping, false), addressData(billing, true),
                           firstId);
    const Money due = totalOf(orders);
    if (dryRun)
        return FakeResponse::json(Json{{"order_amount", SamplePricing::amountJson(due)}});
    if (placement.paymentMethod == "pay_by_wallet" && !shop.debitWallet(request, due.exactText().toDouble()))
        return refused(request, "wallet", "Your wallet balance is not enough for this order",
                       "رصيد محفظتك لا يكفي لهذا الطلب");
    bool madeAccount = false;
    if (makesAccount) {
        const std::string name = SampleRequests::textIn(shipping.is_object() ? shipping : billing, "contact_person_name");
        const Json made = shop.createCustomer(buyer.phone, name, placement.password);
        if (!made.is_object())
            return alreadyRegistered();
        madeAccount = true;
        for (Json &order : orders) {
            order["customer_id"] = member(made, "id");
            order["is_guest"] = 0;
        }
    }
    nextId = firstId;
    // The wallet's history: one payment per order, its balance running down to the
    // profile's.
    if (placement.paymentMethod == "pay_by_wallet") {
        Money balance = SamplePricing::moneyOf(member(shop.customerRecordOf(request), "wallet_balance")) + due;
        for (const Json &order : orders) {
            const Money paid = SamplePricing::moneyOf(member(order, "order_amount"));
            balance -= paid;
            shop.recordWalletEntry(request, {"order_place", 0, paid.exactText().toDouble(), 0, std::string(),
                                             std::to_string(SampleRequests::integerIn(order, "id")),
                                             balance.exactText().toDouble()});
        }
    }
    Json ids = Json::array();
    QStringList numbers;
    for (Json &order : orders) {
        ids.push_back(member(order, "id"));
        numbers << QString::number(SampleRequests::integerIn(order, "id"));
        shop.orders().push_back(std::move(order));
    }
    shop.takeCheckedCartLines(request);
    const QString list = numbers.join(QStringLiteral(", "));
    Json answer{{"message", says(request, "Order placed successfully", "تم تقديم الطلب بنجاح") + std::string(": ")
                                + list.toStdString()},
                {"order_ids", ids}};
    if (!signedIn)
        answer["new_user"] = madeAccount;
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
