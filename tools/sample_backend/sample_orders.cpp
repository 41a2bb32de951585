// The sample shop's orders: one store for the run (SampleShop::orders(), oldest first),
// which the checkout's placements add to. The sample customer starts with 25, dated by
// this server's clock: 8 running (pending, confirmed, processing, out for delivery), 12
// delivered (two pages; the newest of seven lines of Layla Fashion House) and 5
// canceled, failed, returned or not delivered; from the shop itself, Nadir Electronics,
// Layla Fashion House and Dar Al-Warraq Books, one made at Nadir's till with a percent
// extra discount and paid 200, some of e-books and gift cards. A guest placed order
// 100050 with the phone "07709876543". The list pages them ("limit" and "offset" as
// texts), the tracking call answers one order, a pending order can be cancelled, and an
// order can be bought again (its lines into the cart).
//
// Each order has its page's lines (variants, both tax models, a clearance line, digital
// lines with and without their file, delivery photos, review marks), its record by id,
// the guest tracking call by id and phone, and an invoice: one of our own PDFs
// (data/invoices, tools/artwork/make_order_files.sh) answered as an array of its bytes.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_pricing.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

using SampleRequests::saysIn;
using SampleRequests::timeStamp;

// The guest's order and the phone it was placed with.
constexpr qint64 kGuestOrder = 100050;
constexpr const char *kGuestPhone = "07709876543";


qint64 integerOf(const Json &value, qint64 fallback = 0)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number())
        return qint64(std::llround(value.get<double>()));
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

std::string textOf(const Json &value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// Which statuses a tab of the list asks for.
const std::set<std::string> &statusesOf(const QString &status)
{
    static const std::set<std::string> ongoing{"pending", "confirmed", "processing", "out_for_delivery"};
    static const std::set<std::string> delivered{"delivered"};
    static const std::set<std::string> canceled{"canceled", "failed", "returned", "fail_to_delivered"};
    static const std::set<std::string> none;
    if (status == QLatin1String("ongoing"))
        return ongoing;
    if (status == QLatin1String("delivered"))
        return delivered;
    if (status == QLatin1String("canceled"))
        return canceled;
    return none;
}

// The catalogue's seller entry; null for the shop itself (0) and unknown ids.
const Json *catalogueSeller(qint64 id)
{
    for (const Json &entry : member(SampleCatalogue::source(), "sellers"))
        if (entry.value("id", qint64(-1)) == id)
            return &entry;
    return nullptr;
}

// A seller as an order carries it, in the request's language, without what only the
// shop's staff may see.
Json sellerOf(qint64 id, const QString &language)
{
    const Json *entry = catalogueSeller(id);
    if (!entry)
        return nullptr;
    Json seller = SampleCatalogue::inLanguage(member(*entry, "seller"), language);
    for (const char *secret : {"password", "remember_token", "auth_token", "cm_firebase_token", "bank_name", "branch",
                               "account_no", "holder_name"})
        seller.erase(secret);
    return seller;
}

// The sample customer's two addresses, as the orders keep them.
Json addressData(bool office, bool billing)
{
    Json address{{"id", office ? 2 : 1},
                 {"contact_person_name", "Sample Customer"},
                 {"address_type", office ? "office" : "home"},
                 {"address", office ? "Floor 3, Empire Business Towers, 100 Metre Street" : "Street 52, house 14, Karrada"},
                 {"city", office ? "Erbil" : "Baghdad"},
                 {"zip", office ? "44001" : "10001"},
                 {"phone", "+9647801234567"},
                 {"created_at", "2026-03-02T09:15:00.000000Z"},
                 {"updated_at", "2026-03-02T09:15:00.000000Z"},
                 {"country", "Iraq"}};
    if (billing) {
        address["latitude"] = office ? "36.1901" : "33.3024";
        address["longitude"] = office ? "43.9930" : "44.4213";
    }
    return address;
}

Json deliveryMan()
{
    return Json{{"id", 3},
                {"f_name", "Karim"},
                {"l_name", "Saadi"},
                {"phone", "+9647701112233"},
                {"email", "karim.saadi@delivery.qorvel.invalid"},
                {"image", "omar-faisal.png"}};
}

// One line of a seed: the product, how many, the variant chosen, and for a product
// whose file the seller uploads after the sale whether it is up already.
struct SeedLine
{
    qint64 product = 0;
    qint64 quantity = 1;
    const char *variant = "";
    bool fileUploaded = false;
    bool refundAsked = false;
};

// One of the sample customer's orders as it was placed.
struct Seed
{
    const char *status;
    qint64 seller; // 0: the shop itself
    std::vector<SeedLine> lines;
    int minutesAgo;
    const char *payment = "cash_on_delivery";
    bool office = false;
    const char *coupon = nullptr; // a code of the shop, WELCOME25 or NADIR15
    bool pos = false; // at the shop's till, 10 % off the items, paid 200
    bool freeShipping = false;
    const char *deliveryService = nullptr; // an outside service carries it
    const char *note = nullptr;
};

std::vector<Seed> seeds()
{
    const int hour = 60;
    const int day = 24 * hour;
    return {
        // Running.
        {"pending", 0, {{152, 2}, {154, 1}}, 2 * hour},
        {"pending", 1, {{109, 1}}, 5 * hour, "digital_payment"},
        {"confirmed", 0, {{155, 1}}, day + 2 * hour, "pay_by_wallet"},
        {"confirmed", 1, {{105, 2}}, day + 6 * hour, "cash_on_delivery", true, nullptr, false, false, "Rafidain Express"},
        {"processing", 3, {{129, 1}, {130, 1}}, 2 * day},
        {"processing", 0, {{160, 1}}, 2 * day + 7 * hour, "digital_payment", true, "WELCOME25", false, false, nullptr,
         "Please call before you come: the office closes at 5 pm."},
        {"out_for_delivery", 1, {{101, 1, "Black"}}, 3 * day},
        {"out_for_delivery", 0, {{166, 3}, {165, 1}}, 3 * day + 9 * hour},
        // Delivered (the first two within the shop's seven days for a refund; the first of
        // seven lines, for the home's order-again card).
        {"delivered", 2,
         {{112, 1, "Red-M-Linen"}, {118, 1, "Blue-42"}, {113, 1, "M"}, {114, 2, "Teal-M"}, {115, 1, "54"}, {119, 1},
          {121, 1}},
         5 * day},
        {"delivered", 1, {{108, 1}, {109, 2}}, 6 * day, "cash", false, nullptr, true},
        {"delivered", 3, {{123, 1}, {125, 1}, {124, 1}}, 8 * day, "digital_payment"},
        {"delivered", 0, {{148, 1}, {164, 2}, {149, 1, "", true}}, 10 * day},
        {"delivered", 1, {{111, 1}}, 13 * day, "digital_payment"},
        {"delivered", 0, {{173, 2}}, 15 * day, "pay_by_wallet", false, nullptr, false, true},
        {"delivered", 0, {{156, 1}, {158, 1}}, 21 * day, "digital_payment", true},
        {"delivered", 1, {{107, 1, "Rose"}, {109, 1}}, 25 * day, "cash_on_delivery", false, nullptr, false, false, nullptr,
         "يرجى ترك الطلب عند حارس العمارة."},
        {"delivered", 0, {{153, 2}, {152, 1}}, 29 * day},
        {"delivered", 1, {{103, 1, "", false, true}}, 34 * day, "digital_payment", false, "NADIR15"},
        {"delivered", 0, {{161, 1}}, 40 * day},
        {"delivered", 3, {{130, 2}}, 47 * day},
        // Canceled, failed, returned, not delivered.
        {"canceled", 0, {{162, 1}}, 4 * day},
        {"canceled", 1, {{110, 1}}, 9 * day, "digital_payment"},
        {"failed", 1, {{106, 1}}, 12 * day, "digital_payment"},
        {"returned", 0, {{159, 1}}, 23 * day},
        {"fail_to_delivered", 3, {{129, 2}}, 31 * day, "cash_on_delivery", true},
    };
}

// The catalogue product's page form (every price its page shows); null when unknown.
const Json &pageOf(qint64 productId)
{
    static const Json none;
    for (const Json &entry : member(SampleCatalogue::source(), "products"))
        if (member(entry, "id") == Json(productId))
            return member(entry, "details");
    return none;
}

// A seed's line priced as the product page prices it (its variant, the discount in
// force, the excluded tax), as the order line records it.
SamplePricing::Line lineAmounts(const SeedLine &seedLine)
{
    return SamplePricing::lineOf(pageOf(seedLine.product), seedLine.quantity, seedLine.variant);
}

Json storedLine(const SeedLine &seedLine, const SamplePricing::Line &line)
{
    Json stored{{"product_id", seedLine.product},
                {"qty", seedLine.quantity},
                {"price", SamplePricing::amountJson(line.price)},
                {"tax", SamplePricing::amountJson(line.tax)},
                {"discount", SamplePricing::amountJson(line.discount)},
                {"variant", seedLine.variant}};
    if (seedLine.fileUploaded)
        stored["file_uploaded"] = true;
    if (seedLine.refundAsked)
        stored["refund_asked"] = true;
    return stored;
}

// What a seed's coupon took off the lines after their discounts, as the coupons of the
// shop work it out: WELCOME25 25 off, NADIR15 15 % in cents.
Money couponOf(const Seed &seed, const Money &amount)
{
    if (!seed.coupon)
        return Money();
    if (std::string(seed.coupon) == "NADIR15")
        return SamplePricing::cents(amount.percent(Money(15)));
    return std::min(Money(25), amount);
}

// The orders a seed makes, as the store keeps them (the checkout's placements look
// alike). Its total is what its lines, shipping, coupon and a till's extra discount
// make, as the order's page works it out.
Json storedOrder(const Seed &seed, qint64 id)
{
    Json details = Json::array();
    Money items, taxes, discounts;
    bool physical = false;
    for (const SeedLine &seedLine : seed.lines) {
        const SamplePricing::Line line = lineAmounts(seedLine);
        physical = physical || textOf(member(pageOf(seedLine.product), "product_type")) == "physical";
        items += line.items();
        taxes += line.tax;
        discounts += line.discount;
        details.push_back(storedLine(seedLine, line));
    }
    const Money shipping =
        seed.pos || !physical ? Money() : (seed.seller == 0 ? Money(5) : Money(3 + seed.seller));
    const Money extra = seed.pos ? items.percent(Money(10)) : Money();
    // Free shipping: the record still names its cost, the order does not charge it.
    const Money charged = seed.freeShipping ? Money() : shipping;
    const Money coupon = couponOf(seed, items - discounts);
    const Money total = SamplePricing::cents(items + taxes - discounts + charged - coupon - extra);
    const bool delivered = std::string(seed.status) == "delivered";
    const bool paid = delivered || std::string(seed.payment) != "cash_on_delivery";
    Json order{{"id", id},
               {"customer_id", nullptr},
               {"customer_phone", SampleRequests::kSampleCustomer},
               {"seller_id", seed.seller},
               {"seller_is", seed.seller == 0 ? "admin" : "seller"},
               {"order_status", seed.status},
               {"payment_method", seed.payment},
               {"payment_status", paid ? "paid" : "unpaid"},
               {"order_amount", SamplePricing::amountJson(total)},
               {"paid_amount", SamplePricing::amountJson(seed.pos ? Money(200) : paid ? total : Money())},
               {"discount_amount", SamplePricing::amountJson(coupon)},
               {"coupon_code", seed.coupon ? Json(seed.coupon) : Json(nullptr)},
               {"shipping_cost", SamplePricing::amountJson(shipping)},
               {"order_note", nullptr},
               {"created_at", timeStamp(seed.minutesAgo)},
               {"updated_at", timeStamp(std::max(0, seed.minutesAgo - 90))},
               {"details", details}};
    if (physical && !seed.pos) {
        order["shipping_address_data"] = addressData(seed.office, false);
        order["billing_address_data"] = addressData(seed.office, true);
    }
    if (seed.pos) {
        order["order_type"] = "POS";
        order["extra_discount"] = 10;
        order["extra_discount_type"] = "percent";
    }
    if (seed.freeShipping)
        order["is_shipping_free"] = true;
    if (seed.note)
        order["order_note"] = seed.note;
    const std::string status = seed.status;
    if (seed.deliveryService) {
        order["delivery_service_name"] = seed.deliveryService;
        order["third_party_delivery_tracking_id"] = "RX-" + std::to_string(id % 100000) + "-IQ";
    } else if (physical && !seed.pos
               && (status == "out_for_delivery" || status == "delivered" || status == "returned"
                   || status == "fail_to_delivered")) {
        order["delivery_man"] = deliveryMan();
    }
    return order;
}

// The product of an order line as the catalogue lists it, showing the line's colour.
Json lineProduct(qint64 productId, const Json &line, const QString &language)
{
    Json product = SampleRequests::productRow(productId, language);
    const Json picture = SampleRequests::colourPicture(productId, textOf(member(line, "variant")));
    if (product.is_object() && !picture.is_null())
        product["thumbnail_full_url"] = picture;
    return product;
}

// The short product a line of an order carries beside the full one; null for none.
Json productSummary(const Json &product)
{
    if (product.is_null())
        return nullptr;
    return Json{{"id", member(product, "id")},
                {"name", member(product, "name")},
                {"thumbnail", member(product, "thumbnail")},
                {"product_type", member(product, "product_type")},
                {"thumbnail_full_url", member(product, "thumbnail_full_url")}};
}

// An order of the store as the list, the tracking call and the lookup answer it.
Json answered(const Json &stored, const Json &customerId, const QString &language)
{
    const qint64 sellerId = integerOf(member(stored, "seller_id"));
    const std::string sellerIs = textOf(member(stored, "seller_is")).empty() ? "admin" : textOf(member(stored, "seller_is"));
    // The cart names the shop's own goods seller 1 of the admin.
    const bool inHouse = sellerIs == "admin";
    Json details = Json::array();
    qint64 lineId = integerOf(member(stored, "id")) * 10;
    for (const Json &line : stored.value("details", Json::array())) {
        const qint64 productId = integerOf(member(line, "product_id"));
        const Json product = lineProduct(productId, line, language);
        const Json summary = productSummary(product);
        details.push_back(Json{{"id", ++lineId},
                               {"order_id", member(stored, "id")},
                               {"product_id", productId},
                               {"seller_id", sellerId},
                               {"product", summary},
                               {"qty", integerOf(member(line, "qty"), 1)},
                               {"price", line.value("price", Json(0))},
                               {"tax", line.value("tax", Json(0))},
                               {"discount", line.value("discount", Json(0))},
                               {"tax_model", "exclude"},
                               {"delivery_status", member(stored, "order_status")},
                               {"payment_status", stored.value("payment_status", Json("unpaid"))},
                               {"variant", line.value("variant", Json(""))}});
    }
    const Json none = nullptr;
    Json order{{"id", member(stored, "id")},
               {"customer_id", customerId},
               {"temporary_close", 0},
               {"customer_type", "customer"},
               {"payment_status", stored.value("payment_status", Json("unpaid"))},
               {"order_status", stored.value("order_status", Json("pending"))},
               {"payment_method", stored.value("payment_method", Json("cash_on_delivery"))},
               {"transaction_ref", none},
               {"payment_by", none},
               {"payment_note", stored.value("payment_note", none)},
               {"order_amount", stored.value("order_amount", Json(0))},
               {"paid_amount", stored.value("paid_amount", Json(0))},
               {"admin_commission", "0"},
               {"cause", none},
               {"created_at", member(stored, "created_at")},
               {"updated_at", stored.value("updated_at", member(stored, "created_at"))},
               {"discount_amount", stored.value("discount_amount", Json(0))},
               {"discount_type", stored.value("coupon_code", none).is_null() ? none : Json("coupon_discount")},
               {"coupon_code", stored.value("coupon_code", none)},
               {"coupon_discount_bearer", "inhouse"},
               {"shipping_method_id", inHouse ? 1 : sellerId * 10 + 1},
               {"shipping_cost", stored.value("shipping_cost", Json(0))},
               {"is_shipping_free", stored.value("is_shipping_free", false)},
               {"order_group_id", "def-" + std::to_string(integerOf(member(stored, "id")))},
               {"verification_code", std::to_string(100000 + integerOf(member(stored, "id")) % 900000)},
               {"verification_status", false},
               {"seller_id", inHouse ? 1 : sellerId},
               {"seller_is", sellerIs},
               {"shipping_address_data", stored.value("shipping_address_data", none)},
               {"delivery_man_id", stored.contains("delivery_man") ? Json(3) : none},
               {"deliveryman_charge", "0"},
               {"expected_delivery_date", none},
               {"order_note", stored.value("order_note", none)},
               {"billing_address", stored.value("billing_address_data", none).is_null() ? none : Json(1)},
               {"billing_address_data", stored.value("billing_address_data", none)},
               {"order_type", stored.value("order_type", Json("default_type"))},
               {"extra_discount", stored.value("extra_discount", Json(0))},
               {"extra_discount_type", stored.value("extra_discount_type", none)},
               {"free_delivery_bearer", none},
               {"shipping_type", "order_wise"},
               {"delivery_type", none},
               {"delivery_service_name", stored.value("delivery_service_name", none)},
               {"third_party_delivery_tracking_id", stored.value("third_party_delivery_tracking_id", none)},
               {"order_details_count", qint64(details.size())},
               {"details", details},
               {"delivery_man", stored.value("delivery_man", none)},
               {"seller", inHouse ? none : sellerOf(sellerId, language)}};
    return order;
}

// Whether the stored order is the signed-in customer's.
bool belongsTo(const Json &stored, const std::string &phone, const Json &customerId)
{
    if (!phone.empty() && textOf(member(stored, "customer_phone")) == phone)
        return true;
    return !customerId.is_null() && member(stored, "customer_id") == customerId;
}

// The customer's orders, newest first.
std::vector<const Json *> ordersOf(const SampleShop &shop, const std::string &phone, const Json &customerId)
{
    std::vector<const Json *> out;
    const Json &all = shop.orders();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (belongsTo(*it, phone, customerId))
            out.push_back(&*it);
    return out;
}

// A catalogue product's page form in the language; null when the id is unknown.
Json productDetailsForm(qint64 id, const QString &language)
{
    for (const Json &entry : member(SampleCatalogue::source(), "products"))
        if (member(entry, "list").value("id", qint64(-1)) == id)
            return SampleCatalogue::inLanguage(member(entry, "details"), language);
    return nullptr;
}

// A file's reference as the shop gives one: a name and an address, or neither.
Json fileReference(const std::string &folder, const std::string &name)
{
    if (name.empty())
        return Json{{"key", nullptr}, {"path", nullptr}, {"status", 404}};
    return Json{{"key", name},
                {"path", std::string(FakeBackend::sampleOrigin) + "/storage/app/public/" + folder + "/" + name},
                {"status", 200}};
}

// The delivery man's photos of a delivered order, as proof of delivery.
Json verificationImages(qint64 orderId, const std::string &createdAt)
{
    Json images = Json::array();
    qint64 imageId = orderId * 10;
    for (const char *name : {"proof-door.png", "proof-handover.png"})
        images.push_back(Json{{"id", ++imageId},
                              {"order_id", orderId},
                              {"image", name},
                              {"image_full_url", fileReference("delivery-man/verification", name)},
                              {"created_at", createdAt},
                              {"updated_at", createdAt}});
    return images;
}

// The lines of a stored order as its page shows them: each with its product as the
// catalogue lists it, its seller, a summary of its order, the delivery photos (on the
// first line of a delivered order), a digital product's variants and the file uploaded
// after the sale, and a mark where the customer reviewed the product.
Json detailLines(const Json &stored, const QString &language)
{
    const qint64 orderId = integerOf(member(stored, "id"));
    const qint64 sellerId = integerOf(member(stored, "seller_id"));
    const std::string sellerIs = textOf(member(stored, "seller_is")).empty() ? "admin" : textOf(member(stored, "seller_is"));
    const std::string status = textOf(stored.value("order_status", Json("pending")));
    const bool delivered = status == "delivered";
    const Json created = member(stored, "created_at");
    const Json none = nullptr;
    // "is_shipping_free" comes in each of the forms the shop writes it in.
    Json shipsFree = Json(false);
    if (stored.value("is_shipping_free", false))
        shipsFree = Json("1");
    else if (stored.value("order_type", Json("")) == Json("POS"))
        shipsFree = Json(0);
    Json lines = Json::array();
    qint64 lineId = orderId * 10;
    qint64 position = 0;
    for (const Json &line : stored.value("details", Json::array())) {
        const qint64 productId = integerOf(member(line, "product_id"));
        const Json product = lineProduct(productId, line, language);
        const Json page = productDetailsForm(productId, language);
        const bool digital = !product.is_null() && textOf(member(product, "product_type")) == "digital";
        const bool afterSale = digital && textOf(member(product, "digital_product_type")) == "ready_after_sell";
        const bool uploaded = afterSale && line.value("file_uploaded", false);
        const std::string uploadedName = uploaded ? "qorvel-gift-card-code.pdf" : "";
        const Json summary = productSummary(product);
        ++lineId;
        Json review = nullptr;
        // The customer reviewed the first product of every other delivered order.
        if (delivered && SampleRequests::isReviewedLine(orderId, position))
            review = Json{{"id", 9000 + lineId % 1000}, {"product_id", productId}};
        lines.push_back(Json{
            {"id", lineId},
            {"order_id", orderId},
            {"product_id", productId},
            {"seller_id", sellerIs == "admin" ? 1 : sellerId},
            {"digital_file_after_sell", uploaded ? Json(uploadedName) : none},
            {"product_details", product},
            {"qty", integerOf(member(line, "qty"), 1)},
            {"price", line.value("price", Json(0))},
            {"tax", line.value("tax", Json(0))},
            {"tax_model", product.is_null() ? Json("exclude") : member(product, "tax_model")},
            {"discount", line.value("discount", Json(0))},
            {"delivery_status", status},
            {"payment_status", stored.value("payment_status", Json("unpaid"))},
            {"created_at", created},
            {"updated_at", stored.value("updated_at", created)},
            {"shipping_method_id", sellerIs == "admin" ? 1 : sellerId * 10 + 1},
            {"variant", line.value("variant", Json(""))},
            {"refund_request", line.value("refund_asked", false) ? 1 : 0},
            {"seller", sellerIs == "admin" ? none : sellerOf(sellerId, language)},
            {"verification_images",
             delivered && position == 0 && stored.contains("delivery_man") ? verificationImages(orderId, textOf(created))
                                                                           : Json::array()},
            {"order", Json{{"is_shipping_free", shipsFree}, {"seller_is", sellerIs}, {"order_status", status}}},
            {"product", summary},
            {"digital_variation", digital && !page.is_null() ? page.value("digital_variation", Json::array())
                                                             : Json::array()},
            {"digital_file_after_sell_full_url", fileReference("product/digital-product", uploadedName)},
            {"reviewData", review}});
        ++position;
    }
    return lines;
}

// The guest's order: a football and an e-book, on its way, placed with a phone of its
// own. Only the tracking call with that phone finds it.
Json guestOrder()
{
    Json details = Json::array();
    Money total;
    const std::vector<SeedLine> lines{{140, 1, "5"}, {171, 1}};
    for (const SeedLine &seedLine : lines) {
        const SamplePricing::Line line = lineAmounts(seedLine);
        total += line.payable();
        details.push_back(storedLine(seedLine, line));
    }
    Json address{{"id", 90},
                 {"contact_person_name", "Zainab Ali"},
                 {"address_type", "home"},
                 {"address", "Al-Mansour, street 14, house 9"},
                 {"city", "Baghdad"},
                 {"zip", "10013"},
                 {"phone", std::string(kGuestPhone)},
                 {"created_at", timeStamp(5 * 24 * 60)},
                 {"updated_at", timeStamp(5 * 24 * 60)},
                 {"country", "Iraq"}};
    Json billing = address;
    billing["latitude"] = "33.3152";
    billing["longitude"] = "44.3661";
    return Json{{"id", kGuestOrder},
                {"customer_id", nullptr},
                {"customer_phone", std::string(kGuestPhone)},
                {"is_guest", 1},
                {"seller_id", 0},
                {"seller_is", "admin"},
                {"order_status", "processing"},
                {"payment_method", "cash_on_delivery"},
                {"payment_status", "unpaid"},
                {"order_amount", SamplePricing::amountJson(SamplePricing::cents(total + Money(5)))},
                {"paid_amount", 0},
                {"discount_amount", 0},
                {"coupon_code", nullptr},
                {"shipping_cost", 5},
                {"order_note", nullptr},
                {"created_at", timeStamp(5 * 24 * 60)},
                {"updated_at", timeStamp(4 * 24 * 60)},
                {"details", details},
                {"shipping_address_data", address},
                {"billing_address_data", billing}};
}

// The invoice of an order: the shop's own goods, a seller's, or a till's receipt.
QByteArray invoiceOf(const SampleShop &shop, const Json &stored)
{
    const char *name = stored.value("order_type", Json("")) == Json("POS") ? "receipt-pos.pdf"
                       : textOf(member(stored, "seller_is")) == "seller"             ? "invoice-seller.pdf"
                                                                             : "invoice-shop.pdf";
    QFile file(shop.dataDir() + QStringLiteral("/invoices/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void registerOrders(FakeBackend &backend, SampleShop &shop)
{
    // The seeds, oldest first, numbered as they were placed.
    std::vector<Seed> list = seeds();
    std::stable_sort(list.begin(), list.end(), [](const Seed &a, const Seed &b) { return a.minutesAgo > b.minutesAgo; });
    shop.orders().push_back(guestOrder());
    qint64 id = 100101;
    for (const Seed &seed : list)
        shop.orders().push_back(storedOrder(seed, id++));
    // Guest orders whose number and phone were shown once: their record and invoice
    // are then answered by number, as the shop answers a guest it has tracked.
    auto tracked = std::make_shared<std::set<qint64>>();

    SampleShop *owner = &shop;
    const auto signInFirst = [](const RecordedRequest &request) {
        return saysIn(request, "Sign in to see your orders.", "سجّل الدخول لترى طلباتك.", 403);
    };

    backend.on("GET", QStringLiteral("/api/v1/customer/order/list"), [owner, signInFirst](const RecordedRequest &request) {
        const std::string phone = owner->customerOf(request);
        if (phone.empty())
            return signInFirst(request);
        const Json customerId = member(owner->customerRecordOf(request), "id");
        const QString language = SampleRequests::languageOf(request);
        const std::set<std::string> &statuses = statusesOf(request.queryValue(QStringLiteral("status")));
        std::vector<const Json *> matching;
        for (const Json *order : ordersOf(*owner, phone, customerId))
            if (statuses.count(textOf(member(*order, "order_status"))))
                matching.push_back(order);
        const int limit = SampleRequests::intQuery(request, "limit", 10);
        const int offset = SampleRequests::intQuery(request, "offset", 1);
        Json orders = Json::array();
        const size_t first = size_t(offset - 1) * size_t(limit);
        for (size_t i = first; i < matching.size() && i < first + size_t(limit); ++i)
            orders.push_back(answered(*matching[i], customerId, language));
        // Both numbers are texts, as the shop writes them.
        return FakeResponse::json(Json{{"total_size", matching.size()},
                                       {"limit", std::to_string(limit)},
                                       {"offset", std::to_string(offset)},
                                       {"orders", orders}});
    });

    const auto findOrder = [owner](const RecordedRequest &request, const std::string &phone,
                                   const Json &customerId) -> Json * {
        const qint64 wanted = request.queryValue(QStringLiteral("order_id")).toLongLong();
        for (Json &order : owner->orders())
            if (integerOf(member(order, "id"), -1) == wanted && belongsTo(order, phone, customerId))
                return &order;
        return nullptr;
    };

    backend.on("GET", QStringLiteral("/api/v1/order/track"), [owner, findOrder, signInFirst](const RecordedRequest &request) {
        const std::string phone = owner->customerOf(request);
        if (phone.empty())
            return signInFirst(request);
        const Json customerId = member(owner->customerRecordOf(request), "id");
        const Json *order = findOrder(request, phone, customerId);
        if (!order)
            return saysIn(request, "Order not found.", "الطلب غير موجود.", 404);
        return FakeResponse::json(answered(*order, customerId, SampleRequests::languageOf(request)));
    });

    backend.on("GET", QStringLiteral("/api/v1/order/cancel-order"),
               [owner, findOrder, signInFirst](const RecordedRequest &request) {
                   const std::string phone = owner->customerOf(request);
                   if (phone.empty())
                       return signInFirst(request);
                   const Json customerId = member(owner->customerRecordOf(request), "id");
                   Json *order = findOrder(request, phone, customerId);
                   if (!order)
                       return saysIn(request, "Order not found.", "الطلب غير موجود.", 404);
                   if (textOf(member(*order, "order_status")) != "pending")
                       return saysIn(request, "This order can no longer be canceled.",
                                     "لم يعد بالإمكان إلغاء هذا الطلب.", 403);
                   (*order)["order_status"] = "canceled";
                   (*order)["updated_at"] = timeStamp();
                   return saysIn(request, "Order canceled successfully.", "تم إلغاء الطلب بنجاح.");
               });
    // The signed-in customer's order, or a guest order tracked before.
    const auto lookUp = [owner, tracked](const RecordedRequest &request, Json &customerId) -> const Json * {
        const std::string phone = owner->customerOf(request);
        const Json customer = owner->customerRecordOf(request);
        customerId = customer.is_object() ? customer.value("id", Json(nullptr)) : Json(nullptr);
        const qint64 wanted = request.queryValue(QStringLiteral("order_id")).toLongLong();
        for (const Json &order : owner->orders()) {
            if (integerOf(member(order, "id"), -1) != wanted)
                continue;
            if (!phone.empty() && belongsTo(order, phone, customerId))
                return &order;
            if (order.value("customer_id", Json(nullptr)).is_null() && tracked->count(wanted)
                && textOf(member(order, "customer_phone")) != SampleRequests::kSampleCustomer) {
                customerId = nullptr;
                return &order;
            }
        }
        return nullptr;
    };

    backend.on("GET", QStringLiteral("/api/v1/customer/order/details"),
               [owner, findOrder, signInFirst](const RecordedRequest &request) {
                   const std::string phone = owner->customerOf(request);
                   if (phone.empty())
                       return signInFirst(request);
                   const Json customerId = member(owner->customerRecordOf(request), "id");
                   const Json *order = findOrder(request, phone, customerId);
                   if (!order)
                       return saysIn(request, "Order not found.", "الطلب غير موجود.", 404);
                   return FakeResponse::json(detailLines(*order, SampleRequests::languageOf(request)));
               });

    // A guest (or anyone) with the order's number and the phone it was placed with.
    backend.on("POST", QStringLiteral("/api/v1/order/track-order"), [owner, tracked](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string orderText = textOf(member(body, "order_id"));
        const std::string phone = textOf(member(body, "phone_number"));
        bool ok = false;
        const qint64 wanted = QString::fromStdString(orderText).trimmed().toLongLong(&ok);
        if (!ok || phone.empty())
            return saysIn(request, "Give the order number and its phone number.", "أدخل رقم الطلب ورقم هاتفه.", 422);
        for (const Json &order : owner->orders()) {
            if (integerOf(member(order, "id"), -1) == wanted && textOf(member(order, "customer_phone")) == phone) {
                tracked->insert(wanted);
                return FakeResponse::json(detailLines(order, SampleRequests::languageOf(request)));
            }
        }
        return saysIn(request, "No order has this number and phone.", "لا يوجد طلب بهذا الرقم والهاتف.", 404);
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/order/get-order-by-id"), [lookUp](const RecordedRequest &request) {
        Json customerId;
        const Json *order = lookUp(request, customerId);
        if (!order)
            return saysIn(request, "Order not found.", "الطلب غير موجود.", 404);
        return FakeResponse::json(answered(*order, customerId, SampleRequests::languageOf(request)));
    });

    // The invoice as the shop sends it: the PDF's bytes as an array of numbers.
    backend.on("GET", QStringLiteral("/api/v1/customer/order/generate-invoice"),
               [owner, lookUp](const RecordedRequest &request) {
                   Json customerId;
                   const Json *order = lookUp(request, customerId);
                   if (!order)
                       return saysIn(request, "Order not found.", "الطلب غير موجود.", 404);
                   const QByteArray pdf = invoiceOf(*owner, *order);
                   Json bytes = Json::array();
                   for (const char byte : pdf)
                       bytes.push_back(int(quint8(byte)));
                   return FakeResponse::json(bytes);
               });

    // An order bought again: what can still be had of its lines goes into the cart.
    backend.on("POST", QStringLiteral("/api/v1/customer/order/again"), [owner, signInFirst](const RecordedRequest &request) {
        const std::string phone = owner->customerOf(request);
        if (phone.empty())
            return signInFirst(request);
        const Json customerId = member(owner->customerRecordOf(request), "id");
        const Json body = request.json();
        const qint64 wanted = integerOf(member(body, "order_id"), -1);
        const Json *order = nullptr;
        for (const Json &stored : owner->orders())
            if (integerOf(member(stored, "id"), -1) == wanted && belongsTo(stored, phone, customerId))
                order = &stored;
        if (!order)
            return saysIn(request, "Order not found.", "الطلب غير موجود.", 404);
        int added = 0;
        for (const Json &line : order->value("details", Json::array()))
            if (owner->addToCart(request, integerOf(member(line, "product_id")), integerOf(member(line, "qty"), 1),
                                 textOf(line.value("variant", Json("")))))
                ++added;
        if (added == 0)
            return saysIn(request, "None of this order's products can be ordered now.",
                          "لا يمكن طلب أي من منتجات هذا الطلب الآن.", 422);
        return saysIn(request, "The order's products are in your cart.", "أصبحت منتجات الطلب في سلتك.");
    });

    // A digital line's file by the shop's own way (a guest's, or a closed shop's): how
    // long until it is sent.
    backend.on("GET", QStringLiteral("/api/v1/customer/order/digital-product-download/*"),
               [owner](const RecordedRequest &request) {
                   const qint64 lineId = request.path.section(QLatin1Char('/'), -1).toLongLong();
                   for (const Json &order : owner->orders()) {
                       if (integerOf(member(order, "id"), -1) != lineId / 10)
                           continue;
                       return FakeResponse::json(Json{{"time_count_in_second", 30}});
                   }
                   return saysIn(request, "Order not found.", "الطلب غير موجود.", 404);
               });
}
