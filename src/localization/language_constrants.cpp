#include "localization/language_constrants.h"
#include "localization/app_localization.h"
#include "data/datasource/remote/exception/failure_texts.h"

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
    // "Request failed (503)": the stem is the fixed text, the status stays as it is.
    static const QRegularExpression withStatus(QStringLiteral("^(.+) (\\(\\d{3}\\))$"));
    const QRegularExpressionMatch match = withStatus.match(text);
    const QString stem = match.hasMatch() ? match.captured(1) : text;
    for (const FailureTexts::Text &fixed : FailureTexts::all) {
        if (stem == QLatin1String(fixed.english)) {
            const QString translated = getTranslated(fixed.key);
            if (translated == QLatin1String(fixed.key))
                return text; // no table loaded
            return match.hasMatch() ? translated + QLatin1Char(' ') + match.captured(2) : translated;
        }
    }
    return text;
}

QString toCapitalized(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}
