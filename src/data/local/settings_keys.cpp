/*
 * Trims the configured backend origin, or takes the built-in one when that is blank, and strips
 * every trailing slash.
 */
#include "data/local/settings_keys.h"
#include "data/local/settings_store.h"

QString AppConstants::baseUrl(const SettingsStore &settings)
{
    QString url = settings.getString(QString::fromLatin1(baseUrlKey)).value_or(QString()).trimmed();
    if (url.isEmpty())
        url = QStringLiteral(QORVEL_DEFAULT_BASE_URL);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
