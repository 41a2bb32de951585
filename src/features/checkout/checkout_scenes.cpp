#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "features/cart/cart_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/screens/cart_screen.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/placement_outcome.h"
#include "features/checkout/screens/checkout_screen.h"
#include "features/checkout/screens/digital_payment_screen.h"
#include "features/checkout/widgets/my_in_app_browser.h"
#include "features/checkout/widgets/choose_payment_widget.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "features/checkout/widgets/wallet_payment_widget.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/widgets/coupon_apply_widget.h"
#include "features/coupon/widgets/coupon_bottom_sheet_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "features/checkout/widgets/create_account_widget.h"
#include "features/checkout/widgets/shipping_details_widget.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/shipping/controllers/shipping_controller.h"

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
    const CouponPair coupon = coupons->pairToSend();
    std::shared_ptr<RouteNavigator> routes = sl.get<RouteNavigator>();
    OrderValues order;
    order.addressId = QString::number(checkout->addressId().value_or(0));
    order.billingAddressId = QString::number(checkout->billingAddressId().value_or(0));
    order.couponCode = coupon.code;
    order.couponDiscount = coupon.discount;
    PlacementReply reply;
    reply.placed = [routes](bool success, const QString &, const QString &, bool newUser) {
        if (success)
            PlacementOutcome::showOrderPlaced(*routes, newUser);
    };
    QCoro::Task<ApiResponse> placing = checkout->place(std::move(order), PaymentChoice::cashOnDelivery, std::move(reply));
    const ApiResponse placed = co_await std::move(placing);
    Q_UNUSED(placed);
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
    OrderValues order;
    order.addressId = ids.addressId;
    order.billingAddressId = ids.billingAddressId;
    order.couponCode = coupon.code;
    order.couponDiscount = coupon.discount;
    PlacementReply reply;
    reply.asking = checkoutPage;
    QCoro::Task<ApiResponse> asking = checkout->place(std::move(order), PaymentChoice::digitalGateway, std::move(reply));
    const ApiResponse asked = co_await std::move(asking);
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

// A keyboard of Nadir Electronics: enough for the shop's 10 % coupon.
constexpr qint64 kKeyboard = 108;

// The checkout page, settled: its addresses in.
QCoro::Task<bool> untilCheckoutSettled(QPointer<Navigator> nav)
{
    const std::function<bool()> settled = [nav] {
        CheckoutScreen *page = topPageAs<CheckoutScreen>(nav);
        const AddressController *addresses = runController<AddressController>();
        return page && addresses && addresses->addressList.has_value();
    };
    const bool shown = co_await until(settled, 10s);
    co_return shown;
}

// The cart's shipping is in: nothing loading, an entry per group asked, the chosen
// methods read with them.
bool cartShippingSettled()
{
    const ShippingController *shipping = runController<ShippingController>();
    const CartController *cart = runController<CartController>();
    return shipping && cart && !shipping->isLoading && !cart->shippingFetchPending && shipping->shippingList
           && !cart->isLoading;
}

// The sample customer puts a keyboard in the cart and checks out from the cart page.
QCoro::Task<bool> checkOutFromTheCart(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    QPointer<CartController> cart(runController<CartController>());
    if (!onDashboard || !nav || !cart)
        co_return false;
    CartModelBody keyboard;
    keyboard.id = kKeyboard;
    const std::vector<ChoiceOptions> noOptions;
    const std::vector<int> noVariations;
    const ApiResponse added = co_await cart->addToCartAPI(keyboard, noOptions, noVariations);
    if (!nav || !added.isOk())
        co_return false;
    const CartArgs withBack{true};
    const bool opened = co_await openOverDashboard(nav, CartRoutes::cart, withBack);
    if (!opened)
        co_return false;
    // The lines alone are not enough: until the shipping load has brought the chosen
    // methods, the cart's totals leave them out while the free delivery the lines carry
    // already saves them.
    const std::function<bool()> listed = [nav] {
        CartScreen *page = topPageAs<CartScreen>(nav);
        return page && page->state() == CartScreen::State::list && cartShippingSettled();
    };
    const bool shown = co_await until(listed, 10s);
    CartScreen *page = topPageAs<CartScreen>(nav);
    if (!shown || !page)
        co_return false;
    // The cart's own way when its rules let it; otherwise (a shop of the sample cart
    // still wants its shipping method) the checked lines' totals as the cart shows them.
    const CartSummary &summary = page->summary();
    if (summary.outcome.kind == CheckoutOutcome::Kind::checkout) {
        page->checkout();
    } else {
        CheckoutArgs args;
        args.amount = summary.amount;
        args.discount = summary.discount;
        args.tax = summary.tax;
        args.shippingFee = summary.shippingAmount - summary.freeDelivery;
        args.hasPhysical = !summary.onlyDigital;
        args.quantity = summary.quantity;
        nav->pushNamed(CheckoutRoutes::checkout, args);
    }
    const bool settled = co_await untilCheckoutSettled(nav);
    co_return settled;
}

// Delivery to the Baghdad home (billing too), the shop's QORVEL10 and cash on delivery.
QCoro::Task<bool> chooseBaghdadCouponAndCash(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<CheckoutController> checkout(runController<CheckoutController>());
    QPointer<CouponController> coupons(runController<CouponController>());
    if (!topPageAs<CheckoutScreen>(nav) || !checkout || !coupons)
        co_return false;
    checkout->setAddressIndex(0);
    if (!checkout->sameAsBilling())
        checkout->setSameAsBilling();
    co_await coupons->applyCoupon(QStringLiteral("QORVEL10"));
    if (!nav || !checkout || !coupons || !coupons->hasDiscount())
        co_return false;
    checkout->setOfflineChecked(QStringLiteral("cod"));
    co_return true;
}

// A guest's checkout of two physical products, with an account asked for.
QCoro::Task<bool> guestCheckout(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    CheckoutArgs args;
    args.amount = Money(118);
    args.shippingFee = Money(5);
    args.discount = Money(12);
    args.tax = Money(0);
    args.hasPhysical = true;
    args.quantity = 2;
    const bool opened = co_await openOverDashboard(nav, CheckoutRoutes::checkout, args);
    if (!opened)
        co_return false;
    const bool settled = co_await untilCheckoutSettled(nav);
    QPointer<CheckoutController> checkout(runController<CheckoutController>());
    if (!settled || !checkout)
        co_return false;
    checkout->setIsCheckCreateAccount(true);
    CheckoutScreen *page = topPageAs<CheckoutScreen>(nav);
    if (!page)
        co_return false;
    page->shippingDetails()->createAccount()->passwordField()->setText(QStringLiteral("qorvel-guest"));
    co_return true;
}

// The payment card's edit button: the sheet, with the customer's instalment offer.
QCoro::Task<bool> openPaymentSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    CheckoutScreen *page = topPageAs<CheckoutScreen>(nav);
    if (!page)
        co_return false;
    page->paymentCard()->openSheet();
    const std::function<bool()> offered = [nav] {
        auto *sheet = nav ? qobject_cast<PaymentMethodBottomSheetWidget *>(nav->topOverlay()) : nullptr;
        const InstallmentController *installments = runController<InstallmentController>();
        return sheet && installments && installments->installmentPreview.has_value();
    };
    const bool shown = co_await until(offered, 10s);
    co_return shown;
}

// The coupon row: the sheet with the coupons the cart can take.
QCoro::Task<bool> openCouponSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    CheckoutScreen *page = topPageAs<CheckoutScreen>(nav);
    if (!page)
        co_return false;
    qobject_cast<CouponApplyWidget *>(page->couponRow())->openSheet();
    const std::function<bool()> listed = [nav] {
        auto *sheet = nav ? qobject_cast<CouponBottomSheetWidget *>(nav->topOverlay()) : nullptr;
        return sheet && sheet->body() == CouponBottomSheetWidget::Body::coupons;
    };
    const bool shown = co_await until(listed, 10s);
    co_return shown;
}

// Headphones of 159 paid from a wallet of 125.5: the dialog shows what is missing.
QCoro::Task<bool> walletShort(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    CheckoutArgs args;
    args.amount = Money(159);
    args.shippingFee = Money(5);
    args.hasPhysical = true;
    args.quantity = 1;
    const bool opened = co_await openOverDashboard(nav, CheckoutRoutes::checkout, args);
    if (!opened)
        co_return false;
    const bool settled = co_await untilCheckoutSettled(nav);
    QPointer<CheckoutController> checkout(runController<CheckoutController>());
    QPointer<ProfileController> profile(runController<ProfileController>());
    if (!settled || !checkout || !profile)
        co_return false;
    const QString customerId = co_await profile->getUserInfo();
    CheckoutScreen *page = topPageAs<CheckoutScreen>(nav);
    if (!page || !checkout || customerId == ProfileController::noCustomerId)
        co_return false;
    checkout->setAddressIndex(0);
    if (!checkout->sameAsBilling())
        checkout->setSameAsBilling();
    checkout->setOfflineChecked(QStringLiteral("wallet"));
    page->proceedButton()->click();
    const std::function<bool()> dialogShows = [nav] {
        CheckoutScreen *checkoutPage = topPageAs<CheckoutScreen>(nav);
        return checkoutPage && checkoutPage->walletDialog() && checkoutPage->walletDialog()->isVisible();
    };
    const bool shown = co_await until(dialogShows, 10s);
    co_return shown;
}

} // namespace

QList<Scene> checkoutScenes()
{
    return {// The sample customer's checkout from the cart: the Baghdad home, QORVEL10 and cash.
            overDashboard("checkout", {&checkOutFromTheCart, &chooseBaghdadCouponAndCash}, true),
            // A guest's checkout with an account asked for.
            overDashboard("checkout-guest", {&guestCheckout}),
            overDashboard("payment-sheet", {&checkOutFromTheCart, &openPaymentSheet}, true),
            overDashboard("coupon-sheet", {&checkOutFromTheCart, &openCouponSheet}, true),
            // An order above the wallet's balance.
            overDashboard("wallet-dialog", {&walletShort}, true),
            overDashboard("order-placed", {&placeCashOrder}, true),
            overDashboard("digital-payment", {&payThroughGateway}, true),
            overDashboard("digital-payment-waiting", {&payThroughGateway, &sendGatewayWindowBehind}, true),
            overDashboard("digital-payment-failed", {&payThroughGateway, &closeGatewayWindow}, true)};
}
