// The sample shop's coupons: each shop's own (GET /api/v1/coupons/{id}/seller-wise-coupons).
// The in-house shop has one of each kind (free delivery, a percentage, an amount), Nadir
// Electronics two, Layla Fashion House and Karbala Perfumes one each, the others (Home &
// Hearth among them) none. Last days count from today.
//
// A seller's coupon carries the seller with its shop in the request's language.
//
// A customer's coupons: every code in one list (GET /api/v1/coupon/list), those the
// cart's checked lines reach the minimum of (GET /api/v1/coupon/applicable-list), and a
// code's discount on the checked lines (GET /api/v1/coupon/apply?code=): the shop's own
// codes count every checked line, a seller's only that seller's. A code the shop does
// not know, or one whose minimum the lines do not reach, is refused as the backend
// does: status 202 with the reason as the text of the body.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_pricing.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include "sample_catalogue.h"

#include <QDate>

using SampleRequests::member;

namespace {

struct SampleCoupon
{
    qint64 sellerId;
    const char *type;
    const char *code;
    const char *discountType;
    double discount;
    double minPurchase;
    int daysLeft;
};

const SampleCoupon kCoupons[] = {
    {0, "free_delivery", "SHIPFREE", "amount", 0, 30, 20},
    {0, "discount_on_purchase", "QORVEL10", "percentage", 10, 50, 45},
    {0, "first_order", "WELCOME25", "amount", 25, 120, 90},
    {1, "discount_on_purchase", "NADIR15", "percentage", 15, 200, 30},
    {1, "free_delivery", "NADIRSHIP", "amount", 0, 60, 12},
    {2, "discount_on_purchase", "LAYLA5", "amount", 5, 40, 60},
    {13, "discount_on_purchase", "KARBALA10", "percentage", 10, 30, 25},
};

// The seller of a seller's coupon as the coupon lists carry it, with its shop.
Json sellerOf(qint64 sellerId, const QString &language)
{
    static const Json sellers = SampleCatalogue::source().value("sellers", Json::array());
    for (const Json &entry : sellers) {
        if (entry.value("id", qint64(-1)) != sellerId)
            continue;
        return SampleCatalogue::inLanguage(member(entry, "seller"), language);
    }
    return nullptr;
}

Json couponJson(int id, const SampleCoupon &coupon, const QString &language = QStringLiteral("en"))
{
    const std::string lastDay = QDate::currentDate().addDays(coupon.daysLeft).toString(Qt::ISODate).toStdString();
    return Json{{"id", id},
                {"added_by", coupon.sellerId == 0 ? "admin" : "seller"},
                {"coupon_type", coupon.type},
                {"coupon_bearer", coupon.sellerId == 0 ? "inhouse" : "seller"},
                {"title", coupon.code},
                {"code", coupon.code},
                {"seller_id", coupon.sellerId},
                {"limit", 100},
                {"expire_date", lastDay},
                {"plain_expire_date", lastDay},
                {"discount", coupon.discount},
                {"min_purchase", coupon.minPurchase},
                {"discount_type", coupon.discountType},
                {"order_count", 0},
                {"seller", coupon.sellerId == 0 ? Json(nullptr) : sellerOf(coupon.sellerId, language)}};
}

FakeResponse sellerCoupons(const RecordedRequest &request)
{
    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool ok = false;
    const qint64 sellerId = segments.value(3).toLongLong(&ok); // api v1 coupons <id> seller-wise-coupons
    if (!ok || segments.value(4) != QLatin1String("seller-wise-coupons"))
        return FakeResponse::json({{"message", "Not found"}}, 404);
    Json coupons = Json::array();
    int id = 1;
    for (const SampleCoupon &coupon : kCoupons) {
        if (coupon.sellerId == sellerId)
            coupons.push_back(couponJson(id, coupon, SampleRequests::languageOf(request)));
        ++id;
    }
    return FakeResponse::json({{"total_size", coupons.size()},
                               {"limit", SampleRequests::intQuery(request, "limit", 100)},
                               {"offset", SampleRequests::intQuery(request, "offset", 1)},
                               {"coupons", coupons}});
}

// Whether a cart line counts for the coupon: the shop's own codes take every line, a
// seller's that seller's lines.
bool counts(const SampleCoupon &coupon, const Json &line)
{
    if (coupon.sellerId == 0)
        return true;
    return line.value("seller_is", std::string()) == "seller"
           && QString::fromStdString(line.value("seller_id", std::string())).toLongLong() == coupon.sellerId;
}

// What the coupon's lines reach after the products' discounts, and the shipping their
// shop groups are charged (free delivery taken off), as the checkout shows them.
struct Reached
{
    Money amount;
    Money shipping;
    std::vector<std::string> groups; // those with a line the coupon counts
};

Reached reachedBy(const SampleCoupon &coupon, const SamplePricing::Totals &totals)
{
    Reached reached;
    for (const SamplePricing::Group &group : totals.groups) {
        bool counted = false;
        for (const Json &line : group.lines) {
            if (!counts(coupon, line))
                continue;
            counted = true;
            const Money quantity = SamplePricing::moneyOf(member(line, "quantity"));
            reached.amount += (SamplePricing::moneyOf(member(line, "price")) - SamplePricing::moneyOf(member(line, "discount")))
                              * quantity;
        }
        if (counted) {
            reached.shipping += std::max(Money(), group.shipping - group.freeDelivery);
            reached.groups.push_back(group.cartGroupId);
        }
    }
    return reached;
}

// The coupon's discount, in cents as the shop gives it.
Money discountOf(const SampleCoupon &coupon, const Reached &reached)
{
    if (std::string(coupon.type) == "free_delivery")
        return SamplePricing::cents(reached.shipping);
    if (std::string(coupon.discountType) == "percentage")
        return SamplePricing::cents(reached.amount.percent(Money::fromDouble(coupon.discount)));
    return SamplePricing::cents(std::min(Money::fromDouble(coupon.discount), reached.amount));
}

bool reachesMinimum(const SampleCoupon &coupon, const Reached &reached)
{
    return reached.amount > Money() && reached.amount >= Money::fromDouble(coupon.minPurchase);
}

FakeResponse refusedWith(const RecordedRequest &request, const QString &english, const QString &arabicText)
{
    const QString text = request.header("lang") == "ar" ? arabicText : english;
    return FakeResponse::text(text.toUtf8(), 202, "text/plain; charset=utf-8");
}

} // namespace

void registerCoupons(FakeBackend &backend, SampleShop &shop)
{
    backend.on("GET", QStringLiteral("/api/v1/coupons/*"), sellerCoupons);

    backend.on("GET", QStringLiteral("/api/v1/coupon/list"), [](const RecordedRequest &request) {
        Json coupons = Json::array();
        int id = 1;
        for (const SampleCoupon &coupon : kCoupons)
            coupons.push_back(couponJson(id++, coupon, SampleRequests::languageOf(request)));
        return FakeResponse::json({{"total_size", coupons.size()},
                                   {"limit", SampleRequests::intQuery(request, "limit", 100)},
                                   {"offset", SampleRequests::intQuery(request, "offset", 1)},
                                   {"coupons", coupons}});
    });

    const SampleShop *owner = &shop;
    backend.on("GET", QStringLiteral("/api/v1/coupon/applicable-list"), [owner](const RecordedRequest &request) {
        const SamplePricing::Totals totals = owner->checkoutTotals(request);
        Json coupons = Json::array();
        int id = 1;
        for (const SampleCoupon &coupon : kCoupons) {
            const Reached reached = reachedBy(coupon, totals);
            if (reachesMinimum(coupon, reached))
                coupons.push_back(couponJson(id, coupon, SampleRequests::languageOf(request)));
            ++id;
        }
        return FakeResponse::json(coupons);
    });

    // The instalment offer honours an applied coupon: the same discount, or none for a
    // code the lines cannot take.
    shop.setCouponDiscount([owner](const RecordedRequest &request,
                                   const QString &code) -> std::optional<SamplePricing::Coupon> {
        for (const SampleCoupon &coupon : kCoupons) {
            if (code != QLatin1String(coupon.code))
                continue;
            const Reached reached = reachedBy(coupon, owner->checkoutTotals(request));
            if (!reachesMinimum(coupon, reached))
                return std::nullopt;
            return SamplePricing::Coupon{discountOf(coupon, reached), reached.groups};
        }
        return std::nullopt;
    });

    backend.on("GET", QStringLiteral("/api/v1/coupon/apply"), [owner](const RecordedRequest &request) {
        const QString code = request.queryValue(QStringLiteral("code"));
        const SampleCoupon *found = nullptr;
        for (const SampleCoupon &coupon : kCoupons)
            if (code == QLatin1String(coupon.code))
                found = &coupon;
        if (!found)
            return refusedWith(request, QStringLiteral("This coupon is not valid"), QStringLiteral("هذه القسيمة غير صالحة"));
        const Reached reached = reachedBy(*found, owner->checkoutTotals(request));
        if (reached.amount <= Money())
            return refusedWith(request, QStringLiteral("No product in your cart can take this coupon"),
                               QStringLiteral("لا يوجد في سلتك منتج تنطبق عليه هذه القسيمة"));
        if (!reachesMinimum(*found, reached))
            return refusedWith(request,
                               QStringLiteral("Spend at least %1 to use this coupon").arg(found->minPurchase, 0, 'f', 2),
                               QStringLiteral("أنفق %1 على الأقل لاستخدام هذه القسيمة").arg(found->minPurchase, 0, 'f', 2));
        return FakeResponse::json({{"coupon_discount", SamplePricing::amountJson(discountOf(*found, reached))}});
    });
}
