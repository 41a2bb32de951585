/*
 * Turns keys into texts through whichever table is current at the call.
 */
#include "localization/language_constrants.h"
#include "localization/app_localization.h"

QString getTranslated(const QString &key)
{
    const auto table = AppLocalization::current();
    if (!table)
        return key;
    return table->value(key).value_or(key);
}

QString getTranslated(const char *key)
{
    return getTranslated(QString::fromUtf8(key));
}

QString toCapitalized(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Lowers everything after the first character: "new ORDER" gives "New order".
    return text.left(1).toUpper() + text.mid(1).toLower();
}
