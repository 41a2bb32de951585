#pragma once
#include "data/model/image_full_url.h"

struct ConfigModel;

// The public face of a seller's shop, as seller lists, cart lines, orders, coupons and
// the product page carry it. Read only; nothing of it is sent back.
struct Shop
{
    std::optional<QString> name;
    std::optional<ImageFullUrl> imageFullUrl;  // the logo
    std::optional<ImageFullUrl> bannerFullUrl; // the banner
    std::optional<QString> vacationStartDate;
    std::optional<QString> vacationEndDate;
    std::optional<bool> vacationStatus;
    std::optional<bool> temporaryClose;

    // A seller's shop. "vacation_status" and "temporary_close" take a boolean as it is,
    // and otherwise are true only for the number 1 (0, 2 and the text "1" give false).
    static Shop fromJson(const JsonValue &json);
    // A seller's shop as above, or the shop of an in-house product (isAdminProduct),
    // whose flags and vacation dates are not read: the given configuration's
    // "inhouse_vacation_add" and "inhouse_temporary_close" decide (none given: open, no
    // vacation, no dates).
    static Shop fromJson(const JsonValue &json, bool isAdminProduct, const ConfigModel *config);
};

// A seller with its shop.
struct Seller
{
    std::optional<qint64> id;
    std::optional<qint64> productCount;
    std::optional<qint64> ratingCount;
    // 0.0 when absent; the number a text holds; none for text that holds no number.
    std::optional<double> averageRating = 0.0;
    std::optional<Shop> shop;
    std::optional<ImageFullUrl> imageFullUrl;

    static Seller fromJson(const JsonValue &json);
};
