#include "scene_steps.h"
#include "scenes.h"

#include "app_context.h"
#include "core/config/shop_configuration.h"
#include "common/basewidget/custom_button_widget.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/screens/settings_screen.h"
#include "features/more/widgets/select_currency_bottom_sheet_widget.h"
#include "features/more/widgets/select_language_bottom_sheet_widget.h"
#include "features/more/widgets/title_button.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include <QAbstractButton>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The dashboard's More tab; for a customer, once the header shows the record.
QCoro::Task<bool> openMoreTab(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    if (!dashboard)
        co_return false;
    dashboard->setPage(4);
    const std::function<bool()> ready = [nav] {
        auto *board = topPageAs<DashBoardScreen>(nav);
        auto *more = board ? qobject_cast<MoreScreen *>(board->tabScreen(4)) : nullptr;
        if (!more)
            return false;
        const ProfileController *profile = runController<ProfileController>();
        return more->isGuestMode() || (profile && profile->userInfoModel);
    };
    const bool shown = co_await until(ready, 10s);
    co_return shown;
}

QCoro::Task<bool> openFaq(Navigator *navigator)
{
    return openOverDashboard(navigator, MoreRoutes::faq, FaqArgs{getTranslated("faq")});
}

QCoro::Task<bool> openPrivacyPolicy(Navigator *navigator)
{
    const SplashController *splash = runController<SplashController>();
    std::optional<QString> content;
    if (splash && splash->configModel)
        content = splash->configModel->privacy_policy;
    return openOverDashboard(navigator, MoreRoutes::htmlView, HtmlViewArgs{getTranslated("privacy_policy"), content});
}

QCoro::Task<bool> openSettings(Navigator *navigator) { return openOverDashboard(navigator, MoreRoutes::settings, {}); }

// The settings opened over whatever shows, the sheet of one of its rows opened from it,
// the sheet's row `index` chosen and "select"; then the settings closed again.
template<typename Sheet>
QCoro::Task<bool> chooseInSettings(Navigator *navigator, TitleButton *(SettingsScreen::*row)() const, int index)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(navigator, MoreRoutes::settings, {});
    auto *settings = topPageAs<SettingsScreen>(nav);
    if (!opened || !settings)
        co_return false;
    (settings->*row)()->click();
    const std::function<bool()> sheetShows = [nav] { return nav && qobject_cast<Sheet *>(nav->topOverlay()); };
    const bool sheetShown = co_await until(sheetShows, 10s);
    auto *sheet = nav ? qobject_cast<Sheet *>(nav->topOverlay()) : nullptr;
    if (!sheetShown || !sheet || !sheet->rowFor(index))
        co_return false;
    sheet->rowFor(index)->click();
    sheet->selectButton()->click();
    const std::function<bool()> sheetClosed = [nav] { return nav && !nav->topOverlay(); };
    const bool closed = co_await until(sheetClosed, 10s);
    if (!closed || !nav || !nav->pop())
        co_return false;
    const std::function<bool()> settingsClosed = [nav] { return nav && !topPageAs<SettingsScreen>(nav); };
    const bool back = co_await until(settingsClosed, 10s);
    co_return back;
}

// The other language chosen in the settings' sheet, as a shopper chooses it, and the
// settings closed again: whatever was on show before follows the new language.
QCoro::Task<bool> switchLanguage(Navigator *navigator)
{
    const LocalizationController *localization = runController<LocalizationController>();
    if (!localization || AppConstants::languages.size() < 2)
        co_return false;
    const int other = localization->selectedIndex().value_or(0) == 0 ? 1 : 0;
    const bool chosen =
        co_await chooseInSettings<SelectLanguageBottomSheetWidget>(navigator, &SettingsScreen::languageRow, other);
    co_return chosen;
}

// The shop's next active currency chosen in the settings' sheet over whatever the scene
// shows: the page below shows its amounts in it.
QCoro::Task<bool> switchCurrency(Navigator *navigator)
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    if (!shop || !shop->configModel || !shop->configModel->currency_list)
        co_return false;
    int other = -1;
    const auto &list = *shop->configModel->currency_list;
    for (int index = 0; index < int(list.size()) && other < 0; ++index)
        if (list[size_t(index)].status.value_or(false) && index != shop->currencyIndex.value_or(-1))
            other = index;
    if (other < 0)
        co_return false;
    const bool chosen =
        co_await chooseInSettings<SelectCurrencyBottomSheetWidget>(navigator, &SettingsScreen::currencyRow, other);
    co_return chosen;
}

// A scene of the list with a step more, before or after its own.
std::optional<Scene> sceneWithStep(const QString &name, const QString &prefix, Scene::Step step, bool first)
{
    if (!name.startsWith(prefix))
        return std::nullopt;
    const Scene *base = Scenes::find(name.mid(prefix.size()));
    if (!base)
        return std::nullopt;
    Scene scene = *base;
    scene.name = name;
    if (first)
        scene.steps.prepend(step);
    else
        scene.steps.append(step);
    return scene;
}

} // namespace

// "language-switched/<scene>": the scene after a change to the other language made in
// the settings (the picture named "ar" shows English, and the other way round).
// "currency-switched/<scene>": the scene, then the shop's other currency chosen in the
// settings over it (the amounts of the page shown, and of those below, follow).
std::optional<Scene> switchedScene(const QString &name)
{
    if (std::optional<Scene> scene = sceneWithStep(name, QStringLiteral("language-switched/"), &switchLanguage, true))
        return scene;
    return sceneWithStep(name, QStringLiteral("currency-switched/"), &switchCurrency, false);
}

QList<Scene> moreScenes()
{
    return {
        overDashboard("more-guest", {&openMoreTab}),
        overDashboard("more", {&openMoreTab}, true),
        // The settings page (dark look, language, currency).
        overDashboard("settings", {&openSettings}),
        // The shop's questions and answers.
        overDashboard("faq", {&openFaq}),
        // The privacy policy with its links.
        overDashboard("policy", {&openPrivacyPolicy}),
    };
}
