/*
 * Turns a product record and the shopper's choice into the values the cart sheet draws and its
 * requests send. cartSheetValuesFor() depends on its order: colour and option values build the
 * variant name, the name picks the variation's price and stock, a digital variant may then replace
 * that price, and discount and total come from the price left at the end. quantityStep()
 * separately decides what one tap on a quantity button does. Neither keeps state between calls.
 */
#include "features/product_details/utils/cart_sheet_values.h"

#include "core/money/price_converter.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {

// Null stands for a missing list as well as for a position outside it. The pointer leads into the
// list itself, so it is valid no longer than the record.
template<typename T>
const T *at(const std::optional<std::vector<T>> &list, int index)
{
    if (!list || index < 0 || size_t(index) >= list->size())
        return nullptr;
    return &(*list)[size_t(index)];
}

QString valueAt(const QStringList &values, int index)
{
    return index >= 0 && index < values.size() ? values.at(index) : QString();
}

} // namespace

std::optional<QString> colorCodeHex(const std::optional<QString> &code)
{
    // Exactly six digits must follow the "#", so a short code such as "#FFF" or one with an alpha
    // part is refused.
    static const QRegularExpression usable(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!code || !usable.match(*code).hasMatch())
        return std::nullopt;
    return code->mid(1);
}

CartSheetValues cartSheetValuesFor(const ProductDetailsModel &product, const CartSheetChoice &choice)
{
    CartSheetValues v;
    v.isDigital = product.product_type == QLatin1String("digital");

    const bool hasColors = product.colors_formatted && !product.colors_formatted->empty();
    if (const ColorModel *color = hasColors ? at(product.colors_formatted, choice.variantIndex) : nullptr) {
        v.chosenColor = *color;
        v.chosenColorHex = colorCodeHex(color->code);
    }

    // An option without values (or a position past them) keeps its slot with the empty value.
    if (product.choice_options) {
        for (size_t i = 0; i < product.choice_options->size(); ++i) {
            const ChoiceOptions &option = (*product.choice_options)[i];
            // A choice with fewer positions than the product has options falls back to the first
            // value of each remaining option.
            const int position = i < choice.variationIndex.size() ? choice.variationIndex[i] : 0;
            v.optionValues << valueAt(option.options.value_or(QStringList()), position).trimmed();
        }
    }
    QString name;
    // Colour "Sky Blue" with value "XL" ends as "SkyBlue-XL"; without colours, "XL" and "Cotton"
    // give "XL-Cotton". The result has to equal a variation's `type` exactly, or the lookup below
    // finds nothing.
    if (hasColors) {
        name = v.chosenColor ? v.chosenColor->name.value_or(QString()) : QString();
        for (const QString &value : std::as_const(v.optionValues))
            name += QLatin1Char('-') + value;
    } else {
        name = v.optionValues.join(QLatin1Char('-'));
    }
    v.variantName = name.remove(QLatin1Char(' '));

    if (product.digital_product_extensions)
        v.digitalKeys = *product.digital_product_extensions;

    v.variantUnitPrice = product.unit_price;
    v.variantStock = product.current_stock.value_or(0);
    // The first match wins. Without a match the product's own price and stock stay, while a match
    // without a quantity counts as 0 in stock.
    if (product.variation) {
        for (const Variation &variation : *product.variation) {
            if (variation.type == v.variantName) {
                v.variantUnitPrice = variation.price;
                v.variantStock = variation.qty.value_or(0);
                break;
            }
        }
    }

    if (!v.digitalKeys.empty()) {
        const int keyIndex = choice.digitalVariationIndex;
        const bool keyInRange = keyIndex >= 0 && size_t(keyIndex) < v.digitalKeys.size();
        const auto &[key, values] = v.digitalKeys[keyInRange ? size_t(keyIndex) : 0];
        // The value as stored: the backend keys its prices by the untrimmed text.
        const QString value = keyInRange ? valueAt(values, choice.digitalVariationSubIndex) : QString();
        // Key "PDF" with value "A4" looks for "PDF-A4". A key position outside the list takes the
        // first key with an empty value, which gives "PDF-".
        v.digitalVariantKey = key + QLatin1Char('-') + value;
        for (const DigitalVariation &entry : product.digital_variation)
            if (entry.variant_key == v.digitalVariantKey && entry.price)
                v.variantUnitPrice = Money(*entry.price);
        // Without a priced digital entry for the key this is the variation's or product's price
        // found above.
        v.digitalVariationPrice = v.variantUnitPrice;
    }

    // A clearance above 0 replaces the product's discount together with its type; the two are not
    // added up. The dereference below relies on a positive amount coming from a sale that is
    // present.
    const Money clearance = product.clearance_sale ? product.clearance_sale->discount_amount.value_or(0) : Money();
    if (clearance > 0) {
        v.appliedDiscount = clearance;
        v.appliedDiscountType = product.clearance_sale->discount_type;
    } else {
        v.appliedDiscount = product.discount;
        v.appliedDiscountType = product.discount_type;
    }
    // A discount larger than the price never makes the shown price negative.
    v.discountedUnitPrice =
        std::max(Money(), PriceConverter::convertWithDiscount(v.variantUnitPrice, v.appliedDiscount, v.appliedDiscountType));
    v.totalPrice = std::max(Money(), v.discountedUnitPrice * choice.quantity);

    const bool hasPictures = product.images_full_url && !product.images_full_url->empty();
    if (hasColors && hasPictures) {
        if (v.chosenColorHex && product.color_images_full_url) {
            for (const ColorImagesFullUrl &picture : *product.color_images_full_url)
                if (picture.color && picture.color->compare(*v.chosenColorHex, Qt::CaseInsensitive) == 0)
                    v.picturePath = picture.image_name ? picture.image_name->path.value_or(QString()) : QString();
        }
    } else if (product.thumbnail_full_url) {
        v.picturePath = product.thumbnail_full_url->path.value_or(QString());
    }
    v.showsDiscountBadge = product.discount > 0;
    v.showsOldPrice = product.discount > 0 || clearance > 0;

    double ratingSum = 0;
    int rated = 0;
    if (product.reviews) {
        for (const Reviews &review : *product.reviews) {
            if (review.rating) {
                ratingSum += double(*review.rating);
                ++rated;
            }
        }
    }
    // Ratings 5, 4 and a missing one give 9 / 2 = 4.5; without ratings the test avoids dividing by
    // zero.
    v.reviewMean = rated > 0 ? ratingSum / rated : 0;

    v.restockRequested = product.product_type == QLatin1String("physical") && product.variation
                         && !product.variation->empty() && product.is_restock_requested == 1
                         && product.restock_requested_list.contains(v.variantName);
    return v;
}

QuantityStep quantityStep(bool isIncrement, int quantity, qint64 maxQty, int minimumOrderQuantity,
                          bool digitalProduct)
{
    QuantityStep step;
    if (isIncrement) {
        // Stock does not limit digital products; the limit of int still does, since adding 1 there
        // would overflow.
        step.active = (quantity < maxQty || digitalProduct) && quantity < std::numeric_limits<int>::max();
        if (step.active)
            step.newQuantity = quantity + 1;
        return step;
    }
    // At quantity 3 with a minimum of 3 the button is active, but the tap changes nothing and asks
    // for the message. At 1 it is inactive and silent.
    step.active = quantity > 1;
    if (quantity > 1 && quantity > minimumOrderQuantity)
        step.newQuantity = quantity - 1;
    else if (quantity > 1)
        step.showsMinimumMessage = true;
    return step;
}
