#pragma once
#include "localization/app_localization.h"
#include <memory>

// Decides which locales have a table of ours and loads it.
class AppLocalizationsDelegate final
{
public:
    // True when the language code is one of AppConstants::languages (exact,
    // case-sensitive; the country does not matter).
    static bool isSupported(const AppLocale &locale);
    // The loaded table, or none when the locale is not supported or its file is
    // missing or broken (then every text shows its key).
    static std::shared_ptr<const AppLocalization> load(const AppLocale &locale);
    // A table is loaded again only when the locale changes.
    static bool shouldReload(const AppLocale &) { return false; }
};
