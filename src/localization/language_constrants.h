#pragma once
#include <QString>

// The text of a translation key in the current language; the key itself when the
// current table lacks it or no table is loaded. Safe to call from any code, before or
// after the app root exists.
QString getTranslated(const QString &key);
QString getTranslated(const char *key);

// "hELLO" gives "Hello"; the empty text stays empty.
QString toCapitalized(const QString &text);
