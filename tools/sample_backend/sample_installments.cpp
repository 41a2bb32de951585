// The sample shop's instalments, for signed-in customers only (a guest gets 401):
//
// - the offer (GET /api/v1/customer/installments/preview[?coupon_code=]) for the cart's
//   checked lines after the products' own discounts and the coupon, when one is given
//   and the lines can take it: 12.5 % over 4 months, for totals of 100 to 5,000 (else
//   not available, with the reason), with a note of the shop's in the request's language;
// - the placement (POST .../installments/checkout): 201 with a new plan made of the
//   checked lines, whose order joins the shop's orders and which leave the cart as with
//   the other placements; refused (403) for an empty cart, without a delivery address
//   for physical goods, or when no offer is available;
// - the customer's plans (GET /api/v1/customer/installments?limit=20&page=1), newest
//   first, and one plan (GET .../installments/{id}; 404 for an id that is not theirs).
//
// The sample customer (+9647801234567) starts with two plans: an active one (two
// payments made, one overdue, three to come) and a completed one.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_pricing.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDate>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

constexpr const char *kPercentage = "12.5";
constexpr qint64 kScaledPercentage = 125000; // in ten-thousandths of a percent
constexpr qint64 kMonths = 4;
constexpr qint64 kLowest = 100;
constexpr qint64 kHighest = 5000;

bool arabic(const RecordedRequest &request) { return request.header("lang") == "ar"; }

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

FakeResponse unauthenticated() { return FakeResponse::json(Json{{"message", "Unauthenticated."}}, 401); }

std::string dayText(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate).toStdString();
}

// The amounts of an offer for a whole base price, as the shop works them out.
struct Offer
{
    qint64 base = 0;
    qint64 markup = 0;
    qint64 total = 0;
    qint64 monthly = 0;
    qint64 last = 0;
};

Offer offerFor(qint64 base, qint64 scaledPercentage = kScaledPercentage, qint64 months = kMonths)
{
    Offer offer;
    offer.base = base;
    offer.markup = (scaledPercentage * base + 500000) / 1000000;
    offer.total = base + offer.markup;
    offer.monthly = offer.total / months;
    offer.last = offer.monthly + offer.total % months;
    return offer;
}

Json payment(qint64 id, qint64 number, qint64 amount, int dueInDays, const char *status)
{
    return Json{{"id", id},
                {"number", number},
                {"due_date", dayText(dueInDays)},
                {"amount", amount},
                {"status", status},
                {"paid_at", std::string(status) == "paid" ? Json(dayText(dueInDays - 2) + "T10:15:00.000000Z") : Json()}};
}

// A plan of `months` payments of `monthly` (the last one `last`): the first `paid` made,
// the next `overdue` late, the rest to come; the first fell due `firstDue` days from today.
Json plan(qint64 id, qint64 orderId, const Offer &offer, const char *percentage, qint64 months, int paid, int overdue,
          int firstDue, Json caption, Json items)
{
    Json schedule = Json::array();
    qint64 paidAmount = 0;
    Json next;
    for (qint64 n = 1; n <= months; ++n) {
        const qint64 amount = n == months ? offer.last : offer.monthly;
        const char *status = n <= paid ? "paid" : (n <= paid + overdue ? "overdue" : "pending");
        Json row = payment(id * 100 + n, n, amount, firstDue + int(n - 1) * 30, status);
        if (n <= paid)
            paidAmount += amount;
        else if (next.is_null())
            next = row;
        schedule.push_back(std::move(row));
    }
    const bool completed = paidAmount >= offer.total;
    return Json{{"id", id},
                {"order_id", orderId},
                {"status", completed ? "completed" : "active"},
                {"base_price", offer.base},
                {"percentage", percentage},
                {"markup_amount", offer.markup},
                {"total_price", offer.total},
                {"months", months},
                {"paid_amount", paidAmount},
                {"remaining_amount", offer.total - paidAmount},
                {"currency", "USD"},
                {"agreement_date", dayText(firstDue - 30)},
                {"first_due_date", dayText(firstDue)},
                {"next_installment", next},
                {"caption", caption},
                {"items", items},
                {"schedule", schedule}};
}

Json item(qint64 productId, const char *name, qint64 quantity, qint64 unitPrice)
{
    return Json{{"product_id", productId},
                {"name", name},
                {"variant", nullptr},
                {"quantity", quantity},
                {"unit_cash_price", unitPrice},
                {"cash_total", unitPrice * quantity}};
}

// The sample customer's plans, newest first.
std::vector<Json> samplePlans()
{
    // Two phones and a tablet over 6 months: two payments made, the third five days late,
    // three to come.
    const Offer phones = offerFor(2 * 179 + 799, 125000, 6);
    Json active = plan(2, 100098, phones, "12.5", 6, 2, 1, -65,
                       Json{{"en", "A 12.5 % markup over 6 months; a late payment adds no fee"},
                            {"ar", "زيادة 12.5 % على 6 أشهر، ولا رسوم على الدفعة المتأخرة"}},
                       Json::array({item(174, "Qamar Q7 Smartphone", 2, 179), item(177, "Falak Pad Pro 12.9", 1, 799)}));
    // Three tablets over 4 months, all paid (the last payment carries the remainder); its
    // note is blank.
    const Offer tablets = offerFor(3 * 119, 100000, 4);
    Json completed = plan(1, 100087, tablets, "10.0", 4, 4, 0, -150, "  ",
                          Json::array({item(176, "Qamar Tab 8 Kids Tablet", 3, 119)}));
    return {active, completed};
}

struct Plans
{
    std::map<std::string, std::vector<Json>> byCustomer; // by phone, newest first
    qint64 nextId = 3;
    qint64 nextOrder = 200301;

    std::vector<Json> &of(const std::string &customer)
    {
        auto found = byCustomer.find(customer);
        if (found == byCustomer.end())
            found = byCustomer.emplace(customer, customer == SampleRequests::kSampleCustomer ? samplePlans()
                                                                                              : std::vector<Json>())
                        .first;
        return found->second;
    }
};

// What the checkout shows as the total payable for the checked lines (their prices
// after the discounts, excluded tax, shipping less free delivery) with the coupon, when
// one is given and the lines can take it, taken off.
Money payable(const SampleShop &shop, const RecordedRequest &request, const QString &coupon,
              const SamplePricing::Totals &totals)
{
    Money discount;
    if (!coupon.isEmpty()) {
        if (const std::optional<SamplePricing::Coupon> found = shop.couponDiscount(request, coupon))
            discount = found->discount;
    }
    return totals.payable(discount);
}

// The plan's cash price: the total payable as a whole number (halves away from 0).
qint64 basePrice(const Money &payable) { return payable.rounded(0).exactText().toLongLong(); }

// A plan as answered: a note kept in both languages in the request's.
Json localized(Json plan, const RecordedRequest &request)
{
    if (plan["caption"].is_object())
        plan["caption"] = plan["caption"][arabic(request) ? "ar" : "en"];
    return plan;
}

// The offer's note, in both languages.
Json captionOf()
{
    return Json{{"en", "Four monthly payments, the first a month after delivery"},
                {"ar", "أربع دفعات شهرية، أولاها بعد شهر من التوصيل"}};
}

std::string captionIn(const RecordedRequest &request) { return captionOf()[arabic(request) ? "ar" : "en"]; }

Json preview(const SampleShop &shop, const RecordedRequest &request, const QString &coupon)
{
    const SamplePricing::Totals totals = shop.checkoutTotals(request);
    const qint64 base = basePrice(payable(shop, request, coupon, totals));
    const bool empty = totals.groups.empty();
    if (empty || base < kLowest || base > kHighest) {
        return Json{{"available", false},
                    {"reason", empty ? "cart_empty" : (base < kLowest ? "price_below_minimum" : "price_above_maximum")},
                    {"percentage", kPercentage},
                    {"months", kMonths},
                    {"base_price", base},
                    {"markup_amount", 0},
                    {"total_price", base},
                    {"monthly_amount", 0},
                    {"final_installment_amount", 0},
                    {"caption", nullptr}};
    }
    const Offer offer = offerFor(base);
    return Json{{"available", true},
                {"reason", nullptr},
                {"percentage", kPercentage},
                {"months", kMonths},
                {"base_price", offer.base},
                {"markup_amount", offer.markup},
                {"total_price", offer.total},
                {"monthly_amount", offer.monthly},
                {"final_installment_amount", offer.last},
                {"caption", captionIn(request)}};
}

std::string text(const Json &body, const char *key)
{
    return body.contains(key) && member(body, key).is_string() ? member(body, key).get<std::string>() : std::string();
}

} // namespace

void registerInstallments(FakeBackend &backend, SampleShop &shop)
{
    auto plans = std::make_shared<Plans>();
    SampleShop *owner = &shop;

    // One plan by its id (a path of its own under the list's).
    backend.on("GET", QStringLiteral("/api/v1/customer/installments/*"), [owner, plans](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return unauthenticated();
        bool ok = false;
        const qint64 id = request.path.section(QLatin1Char('/'), -1).toLongLong(&ok);
        for (const Json &held : plans->of(customer)) {
            if (ok && held.value("id", qint64(0)) == id)
                return FakeResponse::json(localized(held, request));
        }
        return refused(request, "installment", "Instalment plan not found", "خطة التقسيط غير موجودة", 404);
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/installments"), [owner, plans](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return unauthenticated();
        const std::vector<Json> &held = plans->of(customer);
        const int limit = SampleRequests::intQuery(request, "limit", 20);
        const int page = SampleRequests::intQuery(request, "page", 1);
        Json data = Json::array();
        for (size_t i = size_t(page - 1) * size_t(limit); i < held.size() && i < size_t(page) * size_t(limit); ++i)
            data.push_back(localized(held[i], request));
        return FakeResponse::json(Json{{"total_size", held.size()}, {"limit", limit}, {"offset", page}, {"data", data}});
    });

    backend.on("GET", QStringLiteral("/api/v1/customer/installments/preview"), [owner](const RecordedRequest &request) {
        if (owner->customerOf(request).empty())
            return unauthenticated();
        return FakeResponse::json(preview(*owner, request, request.queryValue(QStringLiteral("coupon_code"))));
    });

    backend.on("POST", QStringLiteral("/api/v1/customer/installments/checkout"), [owner, plans](const RecordedRequest &request) {
        const std::string customer = owner->customerOf(request);
        if (customer.empty())
            return unauthenticated();
        const Json body = request.json();
        const QString coupon = QString::fromStdString(text(body, "coupon_code"));
        const SamplePricing::Totals totals = owner->checkoutTotals(request);
        if (totals.groups.empty())
            return refused(request, "cart", "Your cart has nothing to order", "لا يوجد في سلتك ما يمكن طلبه");
        const Json address = owner->addressOf(request, text(body, "address_id"));
        if (totals.physical && !address.is_object())
            return refused(request, "address_id", "Choose a delivery address", "اختر عنوان التوصيل");
        const Json offer = preview(*owner, request, coupon);
        if (!offer.value("available", false))
            return refused(request, "installment", "Instalments are not available for this order",
                           "التقسيط غير متاح لهذا الطلب");

        // The order records what the checkout showed: each line with the discount and
        // tax of all its units, the shipping charged, the coupon.
        Json items = Json::array();
        Json details = Json::array();
        for (const SamplePricing::Group &group : totals.groups) {
            for (const Json &line : group.lines) {
                const Money quantity = SamplePricing::moneyOf(member(line, "quantity"));
                const Money unit = SamplePricing::moneyOf(member(line, "price"));
                const Money discount = SamplePricing::moneyOf(member(line, "discount"));
                const bool excluded = member(line, "tax_model") == Json("exclude");
                details.push_back(Json{
                    {"product_id", member(line, "product_id")},
                    {"name", member(line, "name")},
                    {"qty", SampleRequests::integerIn(line, "quantity", 1)},
                    {"price", member(line, "price")},
                    {"discount", SamplePricing::amountJson(discount * quantity)},
                    {"tax", SamplePricing::amountJson(excluded ? SamplePricing::moneyOf(member(line, "tax")) * quantity
                                                               : Money())},
                    {"variant", member(line, "variant").is_string() ? member(line, "variant") : Json("")}});
                const qint64 whole = (unit - discount).rounded(0).exactText().toLongLong();
                const qint64 count = SampleRequests::integerIn(line, "quantity", 1);
                items.push_back(Json{{"product_id", member(line, "product_id")},
                                     {"name", member(line, "name")},
                                     {"variant", member(line, "variant")},
                                     {"quantity", count},
                                     {"unit_cash_price", whole},
                                     {"cash_total", whole * count}});
            }
        }
        Money couponDiscount;
        if (!coupon.isEmpty()) {
            if (const std::optional<SamplePricing::Coupon> found = owner->couponDiscount(request, coupon))
                couponDiscount = found->discount;
        }
        const Offer amounts = offerFor(offer.value("base_price", qint64(0)));
        const qint64 id = plans->nextId++;
        const qint64 orderId = plans->nextOrder++;
        // The first payment falls due a month from today.
        std::vector<Json> &held = plans->of(customer);
        held.insert(held.begin(), plan(id, orderId, amounts, kPercentage, kMonths, 0, 0, 30, captionOf(), items));
        // The order the plan pays joins the shop's orders, as the other placements' do.
        const Json &head = totals.groups.front().lines.front();
        const bool admin = member(head, "seller_is") == Json("admin");
        const Json billing = owner->addressOf(request, text(body, "billing_address_id"));
        Json order{{"id", orderId},
                   {"customer_id", member(owner->customerRecordOf(request), "id")},
                   {"customer_phone", customer},
                   {"is_guest", 0},
                   {"seller_id", admin ? 0 : SampleRequests::integerIn(head, "seller_id", 0)},
                   {"seller_is", admin ? "admin" : "seller"},
                   {"order_status", "pending"},
                   {"payment_method", "installment"},
                   {"payment_status", "unpaid"},
                   {"order_amount", SamplePricing::amountJson(SamplePricing::cents(totals.payable(couponDiscount)))},
                   {"paid_amount", 0},
                   {"discount_amount", SamplePricing::amountJson(couponDiscount)},
                   {"coupon_code", couponDiscount > Money() ? Json(text(body, "coupon_code")) : Json(nullptr)},
                   {"shipping_cost", SamplePricing::amountJson(totals.shipping - totals.freeDelivery)},
                   {"shipping_address", text(body, "address_id")},
                   {"billing_address", text(body, "billing_address_id")},
                   {"order_note", text(body, "order_note").empty() ? Json(nullptr) : Json(text(body, "order_note"))},
                   {"created_at", SampleRequests::timeStamp()},
                   {"updated_at", SampleRequests::timeStamp()},
                   {"details", details}};
        if (address.is_object()) {
            order["shipping_address_data"] = address;
            order["billing_address_data"] = billing.is_object() ? billing : address;
        }
        owner->orders().push_back(std::move(order));
        owner->takeCheckedCartLines(request);
        return FakeResponse::json(Json{{"message", says(request, "Your instalment plan has been created",
                                                        "تم إنشاء خطة التقسيط")},
                                       {"installment_id", id},
                                       {"order_id", orderId}},
                                  201);
    });
}
