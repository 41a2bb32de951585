// The sample shop's coupons: each shop's own (GET /api/v1/coupons/{id}/seller-wise-coupons).
// The in-house shop has one of each kind (free delivery, a percentage, an amount), Nadir
// Electronics two, Layla Fashion House and Karbala Perfumes one each, the others (Home &
// Hearth among them) none. Last days count from today.
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_requests.h"

#include <QDate>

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

Json couponJson(int id, const SampleCoupon &coupon)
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
                {"order_count", 0}};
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
            coupons.push_back(couponJson(id, coupon));
        ++id;
    }
    return FakeResponse::json({{"total_size", coupons.size()},
                               {"limit", SampleRequests::intQuery(request, "limit", 100)},
                               {"offset", SampleRequests::intQuery(request, "offset", 1)},
                               {"coupons", coupons}});
}

} // namespace

void registerCoupons(FakeBackend &backend, SampleShop &)
{
    backend.on("GET", QStringLiteral("/api/v1/coupons/*"), sellerCoupons);
}
