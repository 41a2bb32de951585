#include "common/product/product_card_info.h"

#include "core/money/price_converter.h"
#include "common/models/product_pricing.h"

#include <cmath>

namespace {

struct Discount
{
    std::optional<Money> amount;
    std::optional<QString> type;
};

// The badge names the discount in force, the one the price is shown after: the
// clearance sale's when it takes something off, else the product's own. A clearance
// sale of 0 beside no discount of the product's own takes nothing off: no badge (a
// badge reading "-0.00 %" promises a saving that is not there).
std::optional<Discount> badgeDiscount(const Product &product)
{
    if (product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0)
        return Discount{product.clearance_sale->discount_amount, product.clearance_sale->discount_type};
    if (product.discount.value_or(0) > 0)
        return Discount{product.discount, product.discount_type};
    return std::nullopt;
}

} // namespace

QString ProductCardInfo::ratingText() const
{
    return rating ? QString::number(*rating, 'f', 1) : QString();
}

std::optional<double> ProductCardInfo::ratingOf(const Product &product)
{
    if (!product.rating || product.rating->empty())
        return std::nullopt;
    bool ok = false;
    const double value = product.rating->front().average.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

ProductCardInfo ProductCardInfo::of(const Product &product)
{
    return of(nullptr, product);
}

void ProductCardInfo::writeAmounts(const ShopConfiguration *configuration)
{
    const auto convert = [configuration](const std::optional<Money> &amount) {
        return configuration ? PriceConverter::convertPrice(configuration, amount) : PriceConverter::convertPrice(amount);
    };
    price = convert(priceAmount);
    struckPrice = convert(struckAmount);
    if (hasBadge) {
        const Money amount = badgeAmount.value_or(0);
        badgeText = configuration ? PriceConverter::percentageCalculation(configuration, amount, badgeType)
                                  : PriceConverter::percentageCalculation(amount, badgeType);
    } else {
        badgeText.clear();
    }
}

ProductCardInfo ProductCardInfo::of(const ShopConfiguration *configuration, const Product &product)
{
    ProductCardInfo info;
    info.id = product.id.value_or(0);
    info.slug = product.slug.value_or(QString());
    info.name = product.name.value_or(QString());
    const QString path = product.thumbnail_full_url ? product.thumbnail_full_url->pathOrEmpty() : QString();
    info.image = path.isEmpty() ? QStringLiteral("null") : path;

    // The discount in force (the clearance sale's when it takes something off, else the
    // product's own) comes off the price; a flat discount above the price would read as a
    // negative price, so the effective price stops at 0.
    if (product.unit_price)
        info.priceAmount = ProductPricing::effectivePrice(product);
    info.discounted = ProductPricing::hasDiscount(product);
    if (info.discounted)
        info.struckAmount = product.unit_price;

    const std::optional<Discount> badge = badgeDiscount(product);
    info.hasBadge = badge.has_value();
    if (badge) {
        info.badgeAmount = badge->amount.value_or(0);
        info.badgeType = badge->type.value_or(QString());
    }
    info.writeAmounts(configuration);

    info.outOfStock = product.current_stock == 0 && product.product_type == QLatin1String("physical");
    info.rating = ratingOf(product);
    info.hasRatingEntry = product.rating && !product.rating->empty();
    info.reviewsCount = product.reviews_count.value_or(0);
    return info;
}
