#pragma once
#include "common/models/coupon_model.h"
#include "helper/money.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <vector>

class QWidget;
class RouteTable;

namespace CouponRoutes {
// Every coupon the backend lists for the customer (the More menu's "coupons").
inline const QString couponList = QStringLiteral("CouponList");
} // namespace CouponRoutes

void registerCouponRoutes(RouteTable &table);

// The coupon and discount an order sends: an empty code and "0" without a discount above 0,
// else the code and the discount as a plain decimal with at least one decimal place
// ("10.0", "12.5"), rounded to the shop's places.
struct CouponPair
{
    QString code;
    QString discount;

    static CouponPair of(const std::optional<Money> &discount, const QString &code);
    bool operator==(const CouponPair &) const = default;
};

// The coupon views other pages show, made by the coupon feature.
namespace CouponViews {
// The checkout's row that applies a coupon (its sheet of the coupons on offer) and
// shows the one applied (a CouponApplyWidget).
QWidget *applyRow(QWidget *parent = nullptr);
} // namespace CouponViews

// What other features read of the run's coupons and ask of them, done by the coupon
// feature. Without coupons in the run: no coupon, no lists, nothing loaded.
namespace CouponFeature {
// The run's coupons; it tells every change of the applied coupon and of the lists.
ChangeNotifier *run();

// The applied coupon: the discount the backend answered for it (none: no coupon), its
// code while a discount above 0 is applied (else empty), and what an order sends.
std::optional<Money> discount();
QString appliedCode();
CouponPair pairToSend();
// The discount goes without a redraw; the code stays.
void clearDiscount();
// The checkout's offer, emptied first.
QCoro::Task<void> loadCheckoutCoupons();

// A shop page's coupons: forgotten when another shop opens (without a redraw), then
// loaded for the seller; the carousel starts at the first of a new page.
void clearSellerCoupons();
QCoro::Task<void> loadSellerCoupons(qint64 sellerId);
// The coupons of the page loaded last; none while there is none.
const std::vector<Coupons> *sellerCoupons();
// The coupon the shop's carousel shows.
int currentSellerCoupon();
void setCurrentSellerCoupon(int index);
} // namespace CouponFeature
