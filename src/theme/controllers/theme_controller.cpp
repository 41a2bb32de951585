/*
 * Holds the light or dark flag and turns it into the application's look. The constructor reads the
 * flag from the store; a toggle writes it back, restyles the application if apply() has run, and
 * notifies the listeners last, when the new look is in place. Styling goes through one static
 * method that sets style, font, palette and style sheet in that order.
 */
#include "theme/controllers/theme_controller.h"

#include "data/local/settings_store.h"
#include "utill/dimensions.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "theme/own_direction_style.h"
#include "theme/theme_palette.h"
#include "theme/theme_style_sheet.h"
#include "utill/app_constants.h"

#include <QApplication>
#include <QStyle>

ThemeController::ThemeController(std::shared_ptr<SettingsStore> settingsStore)
    : m_settingsStore(std::move(settingsStore))
{
    // Without a store the look starts light and a toggle lasts only for this run.
    if (m_settingsStore)
        m_darkTheme = m_settingsStore->getBool(QString::fromLatin1(AppConstants::theme)).value_or(false);
    notifyListeners();
}

AppTheme ThemeController::theme() const
{
    return m_darkTheme ? dark() : light();
}

void ThemeController::toggleTheme()
{
    m_darkTheme = !m_darkTheme;
    if (m_settingsStore)
        m_settingsStore->setBool(QString::fromLatin1(AppConstants::theme), m_darkTheme);
    // Before apply() a toggle changes and saves the flag but leaves the application's look alone.
    if (m_applied) {
        Q_EMIT themeAboutToChange();
        applyToApplication(theme());
    }
    notifyListeners();
}

void ThemeController::apply()
{
    m_applied = true;
    applyToApplication(theme());
}

void ThemeController::applyToApplication(const AppTheme &theme)
{
    // Null when there is no application or only a QCoreApplication, which has no widgets to style.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    AppFonts::loadApplicationFonts();
    // Fusion honours the palette on every platform; the native Windows style does not.
    // Ours is Fusion that lays each text out in its own direction.
    if (!qobject_cast<OwnDirectionStyle *>(QApplication::style()))
        QApplication::setStyle(new OwnDirectionStyle);
    QApplication::setFont(AppFonts::font(Dimensions::fontSizeDefault()));
    QApplication::setPalette(ThemePalette::build(theme));
    app->setStyleSheet(ThemeStyleSheet::build(theme));
}

#include "moc_theme_controller.cpp"
