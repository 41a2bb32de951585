#pragma once
#include "data/model/image_full_url.h"
#include "helper/money.h"

// The shop of an open shop's header. Its flags are strict booleans (1 is refused).
struct SellerInfoShop
{
    std::optional<qint64> id;
    qint64 sellerId = 0;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> contact;
    std::optional<QString> image;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> banner;
    bool temporaryClose = false;
    std::optional<QString> vacationEndDate;
    std::optional<QString> vacationStartDate;
    bool vacationStatus = false;
    std::optional<ImageFullUrl> imageFullUrl;
    std::optional<ImageFullUrl> bannerFullUrl;

    static SellerInfoShop fromJson(const JsonValue &json);
};

struct SellerInfoSeller
{
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> image;
    std::optional<SellerInfoShop> shop;

    static SellerInfoSeller fromJson(const JsonValue &json);
};

// The header of an open shop; without "seller" it stands for the in-house shop.
struct SellerInfoModel
{
    std::optional<SellerInfoSeller> seller;
    // The text form sent: 4 gives "4", 4.0 gives "4.0", a text stays as it came.
    std::optional<QString> avgRating;
    std::optional<qint64> totalReview;
    std::optional<qint64> totalOrder;
    std::optional<qint64> totalProduct;
    Money minimumOrderAmount;

    static SellerInfoModel fromJson(const JsonValue &json);
};
