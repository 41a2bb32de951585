#pragma once
#include "core/language/app_locale.h"
#include "core/language/language_state.h"
#include "helper/change_notifier.h"
#include <memory>
#include <optional>

class DioClient;
class SettingsStore;

// The current language: its locale, the text direction and its place in
// AppConstants::languages. The choice is kept in the settings store
// ("language_code", "country_code") and takes effect at once, without a restart.
//
// How views follow a language change
// ----------------------------------
// Applying a language (at construction and in setLanguage) installs the new table for
// getTranslated(), sets the application's layout direction (Arabic runs right to
// left) and swaps Qt's own translation of its standard controls. Qt then delivers
// QEvent::LanguageChange to every window and, through QWidget, to every child widget;
// QEvent::LayoutDirectionChange reaches every widget that did not fix its direction.
// Layouts mirror by themselves. A view retranslates its texts in one of two ways:
//   - override changeEvent() and call its retranslate function on
//     QEvent::LanguageChange (the way for widgets that set texts once), or
//   - connect to this controller's `changed` signal and redraw (the way for views that
//     already redraw on a controller).
// Never cache a translated text beyond the next LanguageChange.
//
// The language it applies is also the core's LanguageState (state()), which code that
// only needs to know the language reads. A chosen language is reported to the backend
// through `report` (the account's, made by the auth module), when one is given.
class LocalizationController : public ChangeNotifier
{
    Q_OBJECT
public:
    LocalizationController(std::shared_ptr<DioClient> dioClient, std::shared_ptr<SettingsStore> settingsStore,
                           LanguageReport report = {});

    const AppLocale &locale() const { return m_locale; }
    bool isLtr() const { return m_isLtr; }
    // The language as the core keeps it, for the state scope and what features are handed.
    const LanguageState &state() const { return *m_state; }
    std::shared_ptr<LanguageState> sharedState() const { return m_state; }
    // Absent when the current language is not one of AppConstants::languages;
    // readers take that as 0.
    std::optional<int> selectedIndex() const { return m_selectedIndex; }

    // Makes the locale the current language, tells the HTTP client and the backend,
    // stores the choice and redraws every view.
    void setLanguage(const AppLocale &locale);
    // The stored "language_code", or "ar".
    QString getCurrentLanguage() const;

private:
    void loadCurrentLanguage();
    void applyToApplication() const;
    static std::optional<int> indexOf(const QString &languageCode);

    std::shared_ptr<DioClient> m_dioClient;
    std::shared_ptr<SettingsStore> m_settingsStore;
    LanguageReport m_report;
    std::shared_ptr<LanguageState> m_state = std::make_shared<LanguageState>();
    AppLocale m_locale{QStringLiteral("ar"), QStringLiteral("IQ")};
    bool m_isLtr = false;
    std::optional<int> m_selectedIndex;
};
