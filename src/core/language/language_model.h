#pragma once
#include "core/language/app_locale.h"
#include <QString>

// One language the user can pick.
struct LanguageModel
{
    QString imageUrl;
    QString languageName;
    QString languageCode;
    QString countryCode;

    AppLocale locale() const { return AppLocale{languageCode, countryCode}; }
};
