/*
 * Shows the theme, language and currency preferences as rows in a scrolling column. The screen
 * keeps no setting of its own: taps go to the theme controller or open a bottom sheet, and the
 * change signals of the theme and shop controllers lead back to redraw, which copies their values
 * into the rows. The constructor creates the rows without titles, and retranslate fills in the
 * texts, both at the end of construction and after a language change.
 */
#include "features/more/screens/settings_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_expanded_app_bar_widget.h"
#include "common/basewidget/custom_switch_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/more/widgets/more_page_parts.h"
#include "features/more/widgets/select_currency_bottom_sheet_widget.h"
#include "features/more/widgets/select_language_bottom_sheet_widget.h"
#include "features/more/widgets/title_button.h"
#include "core/config/shop_configuration.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"
#include "theme/controllers/theme_controller.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Widest the column of rows may grow, in pixels.
constexpr int kColumnMaxWidth = 720;
} // namespace

SettingsScreen::SettingsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsScreen"));
    auto *body = new QWidget;
    QVBoxLayout *column = MorePageParts::centredColumn(body, kColumnMaxWidth);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(2);

    m_heading = new QLabel;
    m_heading->setObjectName(QStringLiteral("settingsHeading"));
    m_heading->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_heading->setContentsMargins(16, 0, 16, 8);
    column->addWidget(m_heading);

    // Looks the controller up at each tap; without one the tap changes no theme.
    auto toggleTheme = [] {
        if (ThemeController *theme = runController<ThemeController>())
            theme->toggleTheme();
    };
    // The callback is left empty because the click is connected below, next to that of the switch.
    m_darkRow = new TitleButton(QStringLiteral("assets/images/theme.png"), QString(), {});
    m_darkRow->setObjectName(QStringLiteral("darkThemeRow"));
    m_darkSwitch = new CustomSwitchWidget;
    m_darkSwitch->setObjectName(QStringLiteral("darkThemeSwitch"));
    m_darkRow->setTrailing(m_darkSwitch);
    // The row and the switch both flip the look; the switch then follows the controller.
    connect(m_darkRow, &QAbstractButton::clicked, this, toggleTheme);
    // Listens to clicked, not toggled: setChecked in redraw can emit toggled but not clicked, so
    // following the controller does not flip the theme again.
    connect(m_darkSwitch, &QAbstractButton::clicked, this, toggleTheme);
    column->addWidget(m_darkRow);

    m_language = new TitleButton(QStringLiteral("assets/images/language.png"), QString(), [this] { openLanguageSheet(); });
    m_language->setObjectName(QStringLiteral("languageRow"));
    column->addWidget(m_language);
    m_currency = new TitleButton(QStringLiteral("assets/images/currency.png"), QString(), [this] { openCurrencySheet(); });
    m_currency->setObjectName(QStringLiteral("currencyRow"));
    column->addWidget(m_currency);
    column->addStretch(1);

    QScrollArea *scroll = MorePageParts::verticalScrollArea();
    scroll->setWidget(body);
    // Has to come after setWidget, which turns the automatic background fill on.
    body->setAutoFillBackground(false);

    m_frame = new CustomExpandedAppBarWidget(QString(), scroll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    if (ThemeController *theme = runController<ThemeController>())
        connect(theme, &ChangeNotifier::changed, this, &SettingsScreen::redraw);
    if (ShopConfiguration *splash = runController<ShopConfiguration>())
        connect(splash, &ChangeNotifier::changed, this, &SettingsScreen::redraw);
    // Comes last because it writes to the frame and the rows, and its closing redraw sets the
    // switch and the currency title.
    retranslate();
}

QString SettingsScreen::currencyLabel()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    // No configuration, no current currency and a currency without a name are treated alike: the
    // label is the translated word alone. With the name "Euro" it becomes that word followed by "
    // (Euro)".
    const std::optional<QString> name = splash && splash->myCurrency ? splash->myCurrency->name : std::nullopt;
    // The currency's name is the shop's, written in its own language: isolated, it keeps
    // its own order inside our sentence.
    return name ? getTranslated("currency") + QStringLiteral(" (") + TextDirection::isolate(*name) + QLatin1Char(')')
                : getTranslated("currency");
}

// Brings the switch and the currency title in line with the controllers. Without a theme
// controller the switch shows whether the widget currently looks dark.
void SettingsScreen::redraw()
{
    const ThemeController *theme = runController<ThemeController>();
    m_darkSwitch->setChecked(theme ? theme->darkTheme() : WidgetStyle::isDark(this));
    m_currency->setTitle(currencyLabel());
}

void SettingsScreen::retranslate()
{
    m_frame->setTitle(getTranslated("settings"));
    m_heading->setText(getTranslated("settings"));
    m_darkRow->setTitle(getTranslated("dark_theme"));
    m_language->setTitle(getTranslated("choose_language"));
    redraw();
}

// The sheet is created after a navigator has been found, so no ownerless widget is left behind
// when there is none. The currency sheet does the same.
void SettingsScreen::openLanguageSheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new SelectLanguageBottomSheetWidget);
}

void SettingsScreen::openCurrencySheet()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new SelectCurrencyBottomSheetWidget);
}

void SettingsScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // This event may arrive while the constructor is still running. The frame is created after the
    // heading and the rows, so once it is set, everything retranslate touches exists.
    if (event->type() == QEvent::LanguageChange && m_frame)
        retranslate();
}

#include "moc_settings_screen.cpp"
