#include "scene_steps.h"
#include "scenes.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/placement_outcome.h"
#include "features/checkout/screens/digital_payment_screen.h"
#include "features/checkout/widgets/my_in_app_browser.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/profile/controllers/profile_controller.h"

#include <QApplication>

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

// The sample customer pays the cart's checked lines (a mouse put in first) through the
// first gateway: the checkout's page gives way to the waiting page, and the gateway's
// window stands over it with the sample gateway's page loaded.
QCoro::Task<bool> payThroughGateway(Navigator *navigator)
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
    QPointer<ProfileController> profile(context->read<ProfileController>());
    const std::vector<AddressModel> saved = co_await addresses->getAddressList();
    if (!nav || !cart || !profile || saved.empty())
        co_return false;
    const QString customerId = co_await profile->getUserInfo();
    if (!nav || !cart)
        co_return false;
    CartModelBody mouse;
    mouse.id = kOrderedProduct;
    const std::vector<ChoiceOptions> noOptions;
    const std::vector<int> noVariations;
    const ApiResponse added = co_await cart->addToCartAPI(mouse, noOptions, noVariations);
    if (!nav || !checkout || !coupons || !added.isOk())
        co_return false;
    checkout->setAddressIndex(0);
    checkout->setBillingAddressIndex(0);
    checkout->setDigitalPaymentMethodName(0, QStringLiteral("stripe"));
    nav->pushNamed(CheckoutRoutes::checkout, CheckoutArgs{});
    const PageHandle checkoutPage = nav->pageHandleOf(nav->topPage());
    const AddressIdTexts ids = checkout->addressIdTexts(true);
    const CouponPair coupon = coupons->pairToSend();
    const QString note;
    const ApiResponse asked = co_await checkout->digitalPaymentPlaceOrder(
        ids.addressId, ids.billingAddressId, coupon.code, coupon.discount, customerId, note,
        checkout->digitalPaymentMethodName, checkoutPage);
    if (!nav || !asked.isOk())
        co_return false;
    // The gateway's page has loaded in its window.
    const std::function<bool()> loaded = [nav] {
        auto *page = topPageAs<DigitalPaymentScreen>(nav);
        return page && page->browser()->browser() && page->browser()->progress() == 100;
    };
    const bool shown = co_await until(loaded, 30s);
    co_return shown;
}

QWidget *gatewayWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("paymentWindow") && widget->isVisible())
            return widget;
    return nullptr;
}

// The gateway's window gone behind the program's (the shopper clicked the program): the
// waiting page, whose button brings the window back.
QCoro::Task<bool> sendGatewayWindowBehind(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QWidget *window = gatewayWindow();
    if (!window || !topPageAs<DigitalPaymentScreen>(nav))
        co_return false;
    window->hide();
    co_return true;
}

// The shopper closes the gateway's window before paying: the dashboard, alone, with
// "payment_failed" over it.
QCoro::Task<bool> closeGatewayWindow(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QWidget *window = gatewayWindow();
    if (!window)
        co_return false;
    window->close();
    const std::function<bool()> dialogShows = [nav] {
        auto *dialog = nav ? qobject_cast<OrderPlaceDialogWidget *>(nav->topOverlay()) : nullptr;
        return nav && nav->depth() == 1 && dialog && dialog->isVisible();
    };
    const bool shown = co_await until(dialogShows, 10s);
    co_return shown;
}

} // namespace

QList<Scene> checkoutScenes()
{
    return {overDashboard("order-placed", {&placeCashOrder}, true),
            overDashboard("digital-payment", {&payThroughGateway}, true),
            overDashboard("digital-payment-waiting", {&payThroughGateway, &sendGatewayWindowBehind}, true),
            overDashboard("digital-payment-failed", {&payThroughGateway, &closeGatewayWindow}, true)};
}
