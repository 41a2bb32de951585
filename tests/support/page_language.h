#pragma once
#include <QString>

// Direction suites lay views out on an Arabic and on an English page and read what they
// paint from left to right.
namespace PageLanguage {

// The program's texts and the application's direction of an Arabic page (`arabic`) or
// an English one.
void use(bool arabic);

// `piece` as it stands on screen when laid out in its own direction: an Arabic word or
// symbol from its last letter to its first (digits keep their order), blanks and
// direction marks left out.
QString shown(const QString &piece);

} // namespace PageLanguage
