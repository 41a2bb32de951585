#pragma once
#include "helper/change_notifier.h"
#include "theme/app_theme.h"
#include <memory>

class SettingsStore;

// Light or dark. The flag is kept in the settings store under "theme" and survives a
// restart. Once apply() has run (the app root calls it once at start), every change
// restyles the whole running program: QApplication's palette and its one style sheet
// are replaced, and Qt repolishes every widget. themeAboutToChange() comes just before,
// while the old look still shows (the app root fades from it to the new one).
class ThemeController : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit ThemeController(std::shared_ptr<SettingsStore> settingsStore);

    bool darkTheme() const { return m_darkTheme; }
    // The look in use: dark() when the flag is set, light() otherwise.
    AppTheme theme() const;
    void toggleTheme();

    // Loads the fonts, and styles the application with the current look from now on.
    void apply();
    bool isApplied() const { return m_applied; }

    // Palette, style sheet and font of the whole application.
    static void applyToApplication(const AppTheme &theme);

Q_SIGNALS:
    void themeAboutToChange();

private:
    std::shared_ptr<SettingsStore> m_settingsStore;
    bool m_darkTheme = false;
    bool m_applied = false;
};
