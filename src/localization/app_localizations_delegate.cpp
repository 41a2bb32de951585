/*
 * Builds a new table for a listed language and hands it out only after it has loaded, so callers
 * get a filled-in table or nullptr, not one whose load failed.
 */
#include "localization/app_localizations_delegate.h"
#include "utill/app_constants.h"

bool AppLocalizationsDelegate::isSupported(const AppLocale &locale)
{
    for (const LanguageModel &language : AppConstants::languages)
        if (language.languageCode == locale.languageCode)
            return true;
    return false;
}

std::shared_ptr<const AppLocalization> AppLocalizationsDelegate::load(const AppLocale &locale)
{
    if (!isSupported(locale))
        return nullptr;
    auto table = std::make_shared<AppLocalization>(locale);
    if (!table->load())
        return nullptr;
    return table;
}
