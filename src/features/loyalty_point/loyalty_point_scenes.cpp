#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "features/loyalty_point/loyalty_point_routes.h"
#include "features/loyalty_point/screens/loyalty_point_screen.h"
#include "features/loyalty_point/widgets/how_to_use_dialog_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_converter_dialogue_widget.h"
#include "features/profile/controllers/profile_controller.h"

#include <QLineEdit>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The points page over the dashboard, once the history and the points are in. The
// profile (the points) is the one the More tab reads as it opens, the way to this page.
QCoro::Task<bool> openPoints(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (ProfileController *profile = runController<ProfileController>(); profile && !profile->userInfoModel) {
        const QString id = co_await profile->getUserInfo();
        Q_UNUSED(id);
    }
    const bool opened = co_await openOverDashboard(nav, LoyaltyPointRoutes::loyaltyPoint, {});
    if (!opened)
        co_return false;
    const std::function<bool()> settled = [nav] {
        auto *screen = topPageAs<LoyaltyPointScreen>(nav);
        const ProfileController *profile = runController<ProfileController>();
        return screen && screen->bodyState() == LoyaltyPointScreen::Body::list && profile && profile->userInfoModel;
    };
    const bool shown = co_await until(settled, 10s);
    co_return shown;
}

// The converter over the page, 250 typed.
QCoro::Task<bool> openConverter(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *screen = topPageAs<LoyaltyPointScreen>(nav);
    if (!screen)
        co_return false;
    screen->openConverter();
    const std::function<bool()> shown = [nav] {
        return nav && qobject_cast<LoyaltyPointConverterDialogueWidget *>(nav->topOverlay());
    };
    const bool open = co_await until(shown, 5s);
    auto *dialog = nav ? qobject_cast<LoyaltyPointConverterDialogueWidget *>(nav->topOverlay()) : nullptr;
    if (!open || !dialog)
        co_return false;
    dialog->pointsField()->lineEdit()->setText(QStringLiteral("250"));
    co_return true;
}

// How points are used, the sheet over the page.
QCoro::Task<bool> openHowToUse(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *screen = topPageAs<LoyaltyPointScreen>(nav);
    if (!screen)
        co_return false;
    screen->openHowToUse();
    const std::function<bool()> shown = [nav] {
        return nav && qobject_cast<HowToUseDialogWidget *>(nav->topOverlay());
    };
    const bool open = co_await until(shown, 5s);
    co_return open;
}

} // namespace

QList<Scene> loyaltyPointScenes()
{
    return {
        // The sample customer's points and their history.
        overDashboard("loyalty", {&openPoints}, true),
        // The converter with 250 points typed.
        overDashboard("loyalty-convert", {&openPoints, &openConverter}, true),
        // How points are used.
        overDashboard("loyalty-how-to-use", {&openPoints, &openHowToUse}, true),
    };
}
