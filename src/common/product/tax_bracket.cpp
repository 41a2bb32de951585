#include "common/product/tax_bracket.h"
#include "localization/language_constrants.h"

namespace TaxBracket {

QString of(const QString &taxModel, const QString &amount, const QString &amountSeparator)
{
    const bool added = taxModel == QLatin1String("exclude");
    return QLatin1Char('(') + getTranslated("tax") + (added ? amountSeparator + amount : QLatin1Char(' ') + taxModel)
           + QLatin1Char(')');
}

} // namespace TaxBracket
