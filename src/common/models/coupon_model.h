#pragma once
#include "common/models/seller.h"
#include "helper/json_reader.h"
#include "helper/money.h"

#include <QString>
#include <optional>
#include <vector>

// One coupon as the backend lists it. The cards read its type, code, amounts and expiry;
// the shop of a seller's coupon comes with it.
struct Coupons
{
    std::optional<QString> couponType;
    std::optional<QString> code;
    std::optional<qint64> sellerId;
    std::optional<Seller> seller;
    std::optional<QString> plainExpireDate;
    std::optional<Money> discount; // an amount, or a percentage for percentage coupons
    std::optional<Money> minPurchase;
    std::optional<QString> discountType;

    bool isFreeDelivery() const { return couponType == QStringLiteral("free_delivery"); }
    bool isPercentage() const { return discountType == QStringLiteral("percentage"); }

    static Coupons fromJson(const JsonValue &json);
};

// One page of coupons; only the coupons are kept.
struct CouponItemModel
{
    std::optional<std::vector<Coupons>> coupons;

    static CouponItemModel fromJson(const JsonValue &json);
};
