#pragma once
#include <QLocale>
#include <QString>

// A locale as the program keeps it: the two codes exactly as stored. QLocale would
// collapse a language it does not know into "C", and a stored choice that is not one
// of ours must still survive as it was written.
struct AppLocale
{
    QString languageCode;
    QString countryCode;

    QLocale toQLocale() const
    {
        return countryCode.isEmpty() ? QLocale(languageCode)
                                     : QLocale(languageCode + QLatin1Char('_') + countryCode);
    }
    QString name() const
    {
        return countryCode.isEmpty() ? languageCode : languageCode + QLatin1Char('_') + countryCode;
    }
    friend bool operator==(const AppLocale &, const AppLocale &) = default;
};
