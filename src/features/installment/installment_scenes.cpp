#include "scene_steps.h"
#include "scenes.h"

#include "app_context.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/installment/installment_routes.h"
#include "features/installment/screens/installment_details_screen.h"
#include "features/installment/screens/installment_list_screen.h"
#include "features/installment/widgets/installment_parts.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The second sample account: a customer without plans.
const QString kCustomerWithoutPlans = QStringLiteral("+9647801234568");

// The list over the dashboard, once it has settled on its cards, its empty view or its
// request to sign in.
QCoro::Task<bool> openList(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, InstallmentRoutes::list, {});
    if (!opened)
        co_return false;
    const std::function<bool()> settled = [nav] {
        InstallmentListScreen *screen = topPageAs<InstallmentListScreen>(nav);
        return screen && screen->state() != InstallmentListScreen::State::loading;
    };
    const bool shown = co_await until(settled, 10s);
    co_return shown;
}

// The list with the sample customer's plans.
QCoro::Task<bool> openListWithPlans(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openList(nav);
    InstallmentListScreen *screen = topPageAs<InstallmentListScreen>(nav);
    co_return opened && screen && !screen->cards().isEmpty();
}

// A click on the first card (the active plan): its page with its schedule.
QCoro::Task<bool> openFirstPlan(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    InstallmentListScreen *list = topPageAs<InstallmentListScreen>(nav);
    if (!list || list->cards().isEmpty())
        co_return false;
    InstallmentAgreementCard *card = list->cards().constFirst();
    Q_EMIT card->clicked(card->plan().id);
    const std::function<bool()> planShows = [nav] {
        InstallmentDetailsScreen *page = topPageAs<InstallmentDetailsScreen>(nav);
        return page && page->state() == InstallmentDetailsScreen::State::plan;
    };
    const bool shown = co_await until(planShows, 10s);
    co_return shown;
}

// A customer without plans signs in with the code sent to their number (the sample
// shop's codes are all 123456), as the verification page would.
QCoro::Task<bool> signInWithoutPlans(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<AuthController> auth(runController<AuthController>());
    const std::shared_ptr<AuthServiceInterface> service = sl.get<AuthServiceInterface>();
    if (!auth || !service)
        co_return false;
    const ApiResponse sent = co_await service->checkPhone(kCustomerWithoutPlans);
    if (!auth || !sent.isOk())
        co_return false;
    auth->updateVerificationCode(QStringLiteral("123456"));
    const ResponseModel verified = co_await auth->verifyPhone(kCustomerWithoutPlans);
    co_return nav && auth && verified.isSuccess && auth->isLoggedIn();
}

// The sign-in ends under the open list (what a 401 does): the page asks the guest to
// sign in, and the plans are gone.
QCoro::Task<bool> endTheSignIn(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (AuthController *auth = runController<AuthController>())
        auth->clearSharedData();
    const std::function<bool()> signedOut = [nav] {
        InstallmentListScreen *screen = topPageAs<InstallmentListScreen>(nav);
        return screen && screen->state() == InstallmentListScreen::State::guest;
    };
    const bool shown = co_await until(signedOut, 5s);
    co_return shown;
}

} // namespace

QList<Scene> installmentScenes()
{
    return {
        // The sample customer's two plans: an active one with its next payment and a
        // completed one.
        overDashboard("installments", {&openListWithPlans}, true),
        // The active plan from its card: paid, overdue and pending payments.
        overDashboard("installment-details", {&openListWithPlans, &openFirstPlan}, true),
        // A customer who has no plan.
        overDashboard("installments-empty", {&signInWithoutPlans, &openList}),
        // The list once the sign-in has ended under it.
        overDashboard("installments-signed-out", {&openListWithPlans, &endTheSignIn}, true),
    };
}
