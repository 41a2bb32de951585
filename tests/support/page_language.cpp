/*
 * Sets the texts and layout direction of a test page together, and turns a text into the order its
 * characters are painted in.
 */
#include "page_language.h"

#include "helper/text_direction.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"

#include <QApplication>

#include <algorithm>

namespace PageLanguage {

void use(bool arabic)
{
    AppLocalization::setCurrent(AppLocalizationsDelegate::load(
        arabic ? AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")} : AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
}

QString shown(const QString &piece)
{
    // Isolates and blanks go first, so that only visible characters are judged and reversed.
    QString text = TextDirection::withoutIsolates(piece);
    text.remove(QLatin1Char(' '));
    if (TextDirection::of(text, Qt::LeftToRight) == Qt::RightToLeft)
        std::reverse(text.begin(), text.end());
    return text;
}

} // namespace PageLanguage
