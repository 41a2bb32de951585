#include "features/compare/utils/compare_values.h"

#include "common/models/product_rating.h"

namespace CompareValues {

std::optional<QColor> swatchColor(const std::optional<QString> &code)
{
    if (!code || code->size() != 7 || !code->startsWith(QLatin1Char('#')))
        return std::nullopt;
    // toUInt would take a sign or blanks: six hexadecimal digits only.
    for (QChar c : code->mid(1)) {
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return std::nullopt;
    }
    return QColor::fromRgb(QRgb(0xFF000000u | code->mid(1).toUInt(nullptr, 16)));
}

QStringList attributeRow(const Product *product, const QString &name)
{
    // The table's own English words around the shop's attribute name, in either language.
    const QStringList none{QStringLiteral("No ") + name};
    if (!product || !product->choice_options || product->choice_options->empty())
        return none;
    for (const ChoiceOptions &choice : *product->choice_options) {
        if (choice.title && *choice.title == name) {
            QStringList values;
            for (const QString &option : choice.options.value_or(QStringList()))
                values << option.trimmed();
            return values;
        }
    }
    return none;
}

QString ratingText(const Product *product)
{
    return QString::number(ProductRating::average(product), 'f', 1);
}

} // namespace CompareValues
