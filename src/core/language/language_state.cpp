/*
 * Both codes are stored before listeners are told, so none reads a new language beside an old
 * country.
 */
#include "core/language/language_state.h"

void LanguageState::set(const QString &languageCode, const QString &countryCode)
{
    if (languageCode == m_languageCode && countryCode == m_countryCode)
        return;
    m_languageCode = languageCode;
    m_countryCode = countryCode;
    notifyListeners();
}

#include "moc_language_state.cpp"
