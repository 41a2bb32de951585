#pragma once
#include "core/language/app_locale.h"

// The texts of Qt's own standard controls (dialog buttons, context menus, file
// dialogs): Qt's translation "qtbase_<language>" when Debian ships one, Qt's built-in
// English otherwise. One translator for the whole program.
class FallbackLocalizationDelegate final
{
public:
    // Replaces the installed Qt translation with the one of the locale. Returns true
    // when the set of installed translators changed (Qt then posts LanguageChange to
    // every window by itself).
    static bool load(const AppLocale &locale);
    // The language whose Qt translation is installed, empty for built-in English.
    static QString installedLanguage();
    static bool shouldReload(const AppLocale &) { return false; }
};
