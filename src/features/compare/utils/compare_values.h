#pragma once
#include "common/models/product.h"

#include <QColor>
#include <QStringList>
#include <optional>

// What the compare table writes in a product's rows.
namespace CompareValues {

// The three slots, filled from the list's first three entries.
inline constexpr int kSlots = 3;

// A swatch's colour: only "#" and six hexadecimal digits give one (opaque); any other
// code gives none, and the swatch is drawn empty.
std::optional<QColor> swatchColor(const std::optional<QString> &code);

// The row of the attribute `name`: the options of the product's choice whose title is
// exactly the name (each trimmed), else "No " and the name. Without a product or
// without choices, "No " and the name too.
QStringList attributeRow(const Product *product, const QString &name);

// The rating row's number, with one decimal: the first rating's average, "0.0" when
// the product has none or its average is no number ("null" among them).
QString ratingText(const Product *product);

} // namespace CompareValues
