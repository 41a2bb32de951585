#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/installment/installment_routes.h"
#include "features/installment/screens/installment_details_screen.h"
#include "features/installment/screens/installment_list_screen.h"
#include "features/installment/widgets/installment_parts.h"
#include "features/installment/widgets/installment_product_card.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/quantity_button.h"
#include "common/basewidget/custom_button_widget.h"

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
    QPointer<RegistrationController> registration(runController<RegistrationController>());
    const std::shared_ptr<AuthServiceInterface> service = sl.get<AuthServiceInterface>();
    if (!registration || !service)
        co_return false;
    const ApiResponse sent = co_await service->checkPhone(kCustomerWithoutPlans);
    if (!registration || !sent.isOk())
        co_return false;
    registration->updateVerificationCode(QStringLiteral("123456"));
    const ResponseModel verified = co_await registration->verifyPhone(kCustomerWithoutPlans);
    co_return nav && registration && verified.isSuccess && registration->session().isLoggedIn();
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

// A phone whose page offers 12.5 % over 6 months.
const ProductDetailsArgs kQamar{102, QStringLiteral("qamar-q12-smartphone-1a7c86")};

// The product page scrolled to its offer, once the record is in.
QCoro::Task<bool> scrollToTheOffer(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> cardShows = [nav] {
        ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
        return page && page->installmentCard() && page->bottomBar();
    };
    const bool shown = co_await until(cardShows, 10s);
    ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
    if (!shown || !page)
        co_return false;
    const bool scrolled = co_await scrollToSettled(page->scrollArea(), page->installmentCard(), 120, 20);
    co_return scrolled;
}

// The cart sheet with three of the product: the offer for the three.
QCoro::Task<bool> threeInTheSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
    if (!page || !page->bottomBar())
        co_return false;
    page->bottomBar()->addToCartButton()->click();
    const std::function<bool()> sheetShows = [nav] {
        return nav && qobject_cast<CartBottomSheetWidget *>(nav->topOverlay()) != nullptr;
    };
    const bool shown = co_await until(sheetShows, 10s);
    auto *sheet = nav ? qobject_cast<CartBottomSheetWidget *>(nav->topOverlay()) : nullptr;
    if (!shown || !sheet || !sheet->installmentCard())
        co_return false;
    sheet->plusButton()->click();
    sheet->plusButton()->click();
    co_return qobject_cast<InstallmentProductCard *>(sheet->installmentCard())->shown().base_price
        > qobject_cast<InstallmentProductCard *>(page->installmentCard())->shown().base_price;
}

Scene onTheQamarsPage(const char *name, QList<Scene::Step> steps)
{
    return {.name = QString::fromLatin1(name), .route = ProductDetailsRoutes::productDetails, .args = kQamar,
            .steps = std::move(steps)};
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
        // The offer on a product's page, and recomputed in its cart sheet for three.
        onTheQamarsPage("installment-offer", {&scrollToTheOffer}),
        onTheQamarsPage("installment-offer-sheet", {&scrollToTheOffer, &threeInTheSheet}),
    };
}
