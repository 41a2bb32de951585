#include "scene_steps.h"
#include "scenes.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/placement_outcome.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "features/coupon/controllers/coupon_controller.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// A product of the sample shop without options (a mouse of Nadir Electronics).
constexpr qint64 kOrderedProduct = 109;

// The sample customer places the cart's checked lines (a mouse put in first) by cash on
// delivery to the first saved address; the dashboard then comes alone, with the result
// dialog over it.
QCoro::Task<bool> placeCashOrder(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<AddressController> addresses(context->read<AddressController>());
    QPointer<CartController> cart(context->read<CartController>());
    QPointer<CheckoutController> checkout(context->read<CheckoutController>());
    QPointer<CouponController> coupons(context->read<CouponController>());
    const std::vector<AddressModel> saved = co_await addresses->getAddressList();
    if (!nav || !cart || saved.empty())
        co_return false;
    // The shop's cart of the run may have been ordered already: a line of its own makes
    // sure there is something to order.
    CartModelBody mouse;
    mouse.id = kOrderedProduct;
    const std::vector<ChoiceOptions> noOptions;
    const std::vector<int> noVariations;
    const ApiResponse added = co_await cart->addToCartAPI(mouse, noOptions, noVariations);
    if (!nav || !checkout || !coupons || !added.isOk())
        co_return false;
    checkout->setAddressIndex(0);
    checkout->setBillingAddressIndex(0);
    checkout->setOfflineChecked(QStringLiteral("cod"));
    const QString addressId = QString::number(checkout->addressId().value_or(0));
    const QString billingId = QString::number(checkout->billingAddressId().value_or(0));
    const CouponPair coupon = coupons->pairToSend();
    std::shared_ptr<RouteNavigator> routes = sl.get<RouteNavigator>();
    PlacementCallback placed = [routes](bool success, const QString &, const QString &, bool newUser) {
        if (success)
            PlacementOutcome::showOrderPlaced(*routes, newUser);
    };
    const QString note;
    co_await checkout->placeOrder(addressId, billingId, placed, coupon.discount, coupon.code, note);
    const std::function<bool()> dialogShows = [nav] {
        return nav && nav->depth() == 1 && qobject_cast<OrderPlaceDialogWidget *>(nav->topOverlay())
               && nav->topOverlay()->isVisible();
    };
    const bool shown = co_await until(dialogShows, 10s);
    co_return shown;
}

} // namespace

QList<Scene> checkoutScenes()
{
    return {overDashboard("order-placed", {&placeCashOrder}, true)};
}
