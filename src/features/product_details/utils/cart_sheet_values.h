#pragma once
#include "features/product_details/domain/models/product_details_model.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the shopper chose in the cart sheet: the fields the product page's state keeps.
struct CartSheetChoice
{
    int variantIndex = 0;
    std::vector<int> variationIndex;
    int digitalVariationIndex = 0;
    int digitalVariationSubIndex = 0;
    int quantity = 0;
};

// Everything the cart sheet and its requests work out from the record and the choice,
// recomputed at each redraw and never stored. Positions outside their list read as
// absent or empty values instead of indexing past the data.
struct CartSheetValues
{
    std::optional<ColorModel> chosenColor;
    // The chosen colour's "code" as six hexadecimal digits; absent when the code is no
    // "#" followed by six of them (the swatch stays unfilled and no picture matches).
    std::optional<QString> chosenColorHex;
    QStringList optionValues; // trimmed, one per choice option
    QString variantName;      // colour and option values joined by "-", blanks removed
    std::vector<std::pair<QString, QStringList>> digitalKeys;
    std::optional<QString> digitalVariantKey; // the value untrimmed
    qint64 variantStock = 0;
    Money variantUnitPrice;
    std::optional<Money> digitalVariationPrice;
    Money appliedDiscount;
    std::optional<QString> appliedDiscountType;
    Money discountedUnitPrice; // never below 0
    Money totalPrice;          // never below 0
    // The header picture: the chosen colour's picture when the product has colours and
    // pictures (the empty path when none matches), otherwise the thumbnail.
    QString picturePath;
    bool showsDiscountBadge = false; // the product's own "discount" is above 0
    bool showsOldPrice = false;
    double reviewMean = 0; // reviews without a rating are left out
    bool restockRequested = false;

    bool isDigital = false;
};

CartSheetValues cartSheetValuesFor(const ProductDetailsModel &product, const CartSheetChoice &choice);

// A colour "code" as six hexadecimal digits without "#"; absent when unusable.
std::optional<QString> colorCodeHex(const std::optional<QString> &code);

// What a tap on a quantity button does: the new quantity (none: unchanged), whether the
// minimum-quantity message shows, and whether the button is drawn as active.
struct QuantityStep
{
    std::optional<int> newQuantity;
    bool showsMinimumMessage = false;
    bool active = false;

    bool operator==(const QuantityStep &) const = default;
};

QuantityStep quantityStep(bool isIncrement, int quantity, qint64 maxQty, int minimumOrderQuantity,
                          bool digitalProduct);
