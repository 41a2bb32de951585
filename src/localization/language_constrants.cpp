#include "localization/language_constrants.h"
#include "localization/app_localization.h"

#include <QRegularExpression>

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

QString translatedMessage(const QString &text)
{
    const auto table = AppLocalization::current();
    if (!table)
        return text;
    if (auto exact = table->value(text))
        return *exact;
    // "Request failed (503)": the stem is the key, the status stays as it is.
    static const QRegularExpression withStatus(QStringLiteral("^(.+) \\((\\d{3})\\)$"));
    const QRegularExpressionMatch match = withStatus.match(text);
    if (match.hasMatch()) {
        if (auto stem = table->value(match.captured(1)))
            return QStringLiteral("%1 (%2)").arg(*stem, match.captured(2));
    }
    return text;
}

QString toCapitalized(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}
