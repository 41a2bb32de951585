#pragma once
#include "helper/json_reader.h"
#include "helper/money.h"

#include <vector>

// An image reference of a store that keeps its path whatever its status (unlike
// ImageFullUrl, which empties it unless the status is 200).
struct ThumbnailFullUrl
{
    std::optional<QString> key;
    std::optional<QString> path;
    std::optional<qint64> status;

    static ThumbnailFullUrl fromJson(const JsonValue &json);
    QString pathOrEmpty() const { return path.value_or(QString()); }
};

// The store's offer banner: the same keys and rules.
using OfferBannerFullUrl = ThumbnailFullUrl;

// One storage row of a store or a seller.
struct Storage
{
    std::optional<qint64> id;
    std::optional<QString> dataType;
    std::optional<QString> dataId;
    std::optional<QString> key;
    std::optional<QString> value;

    static Storage fromJson(const JsonValue &json);
};

// One coupon of a store.
struct StoreCouponList
{
    std::optional<qint64> id;
    std::optional<qint64> sellerId;
    std::optional<qint64> minPurchase;
    std::optional<qint64> maxDiscount;
    std::optional<qint64> discount;
    std::optional<qint64> status;
    std::optional<qint64> limit;
    std::optional<QString> title;
    std::optional<QString> code;
    std::optional<QString> startDate;
    std::optional<QString> expireDate;
    std::optional<QString> discountType;

    static StoreCouponList fromJson(const JsonValue &json);
};

// The seller of a more-stores entry.
struct MoreStoreSeller
{
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<qint64> posStatus;
    // The number its text form holds; none when absent or no number.
    std::optional<Money> minimumOrderAmount;
    std::optional<qint64> freeDeliveryStatus;
    std::optional<qint64> freeDeliveryOverAmount;
    std::optional<ThumbnailFullUrl> imageFullUrl;
    std::optional<std::vector<Storage>> storage;

    static MoreStoreSeller fromJson(const JsonValue &json);
};

// One store of the more-stores list. Its flags are strict booleans (1 is refused).
struct MostPopularStoreModel
{
    std::optional<qint64> id; // the seller id the store opens with
    std::optional<qint64> sellerId;
    std::optional<QString> name;
    std::optional<QString> vacationStartDate;
    std::optional<QString> vacationEndDate;
    std::optional<bool> vacationStatus;
    std::optional<bool> temporaryClose;
    std::optional<qint64> productsCount;
    std::optional<qint64> ordersCount;
    std::optional<std::vector<StoreCouponList>> couponList;
    std::optional<double> averageRating; // lenient: none when absent or no number
    std::optional<qint64> reviewCount;
    std::optional<qint64> totalRating;
    std::optional<double> positiveReview; // lenient, as averageRating
    std::optional<qint64> isVacationModeNow;
    std::optional<ThumbnailFullUrl> imageFullUrl; // the logo
    std::optional<ThumbnailFullUrl> bottomBannerFullUrl;
    std::optional<OfferBannerFullUrl> offerBannerFullUrl;
    std::optional<ThumbnailFullUrl> bannerFullUrl;
    std::optional<std::vector<Storage>> storage;
    std::optional<MoreStoreSeller> seller;

    static MostPopularStoreModel fromJson(const JsonValue &json);
};
