/*
 * Joins the translated tax word with either the amount or the tax model into one bracketed text.
 */
#include "common/product/tax_bracket.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

namespace TaxBracket {

QString of(const QString &taxModel, const QString &amount, const QString &amountSeparator)
{
    // The comparison is case-sensitive: "Exclude" takes the second branch, which drops the amount.
    const QString shown = taxModel == QLatin1String("exclude") ? QString(amountSeparator + amount)
                                                                : QString(QLatin1Char(' ') + TextDirection::isolate(taxModel));
    return QLatin1Char('(') + getTranslated("tax") + shown + QLatin1Char(')');
}

} // namespace TaxBracket
