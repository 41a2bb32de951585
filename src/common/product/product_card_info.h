#pragma once
#include "common/models/product.h"

#include <QString>
#include <optional>

class ShopConfiguration;

// What a product card shows of a product, worked out once when the card is bound so
// that painting reads plain values. Money texts come from PriceConverter.
struct ProductCardInfo
{
    qint64 id = 0;
    QString slug;
    QString name;
    // The picture address; "null" when the product has none, so the card shows its
    // fallback picture.
    QString image;

    // The amounts the texts below are written from, kept so that a card writes them again
    // in another currency (writeAmounts).
    std::optional<Money> priceAmount;
    std::optional<Money> struckAmount;
    std::optional<Money> badgeAmount;
    QString badgeType;

    // The price after the discount in force, never below 0; empty without a price.
    QString price;
    // Whether the price is a discounted one (drawn in the secondary colour).
    bool discounted = false;
    // The full price, struck through; empty when there is no discount to show.
    QString struckPrice;

    bool hasBadge = false;
    QString badgeText;

    // A physical product with exactly 0 in stock.
    bool outOfStock = false;

    // The first rating's average, when it reads as a number.
    std::optional<double> rating;
    qint64 reviewsCount = 0;
    // Whether the product has any rating entry (the slider card shows its row then).
    bool hasRatingEntry = false;

    // The rating with one decimal ("4.3"); empty without a numeric rating.
    QString ratingText() const;
    // Whether the grid card shows its rating badge: a numeric rating above 0.
    bool showsRatingBadge() const { return rating && *rating > 0; }

    // The money texts written again from the amounts above, in the currency shown now
    // (with `configuration` when given).
    void writeAmounts(const ShopConfiguration *configuration = nullptr);

    static ProductCardInfo of(const Product &product);
    // The same with the configuration handed in (none: the one amounts are shown in).
    static ProductCardInfo of(const ShopConfiguration *configuration, const Product &product);
    // The first rating's average as a number; none when absent or not a number.
    static std::optional<double> ratingOf(const Product &product);
};
