#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/screens/cart_screen.h"
#include "features/cart/widgets/cart_group_widget.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/shipping/widgets/shipping_method_bottom_sheet_widget.h"
#include "helper/fire_and_forget.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

constexpr int kCartTab = 2;

CartScreen *cartTab(const QPointer<Navigator> &nav)
{
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    return dashboard ? qobject_cast<CartScreen *>(dashboard->tabScreen(kCartTab)) : nullptr;
}

// The shipping methods the cart shows are in: nothing loading, an entry per group asked.
bool shippingSettled()
{
    const ShippingController *shipping = runController<ShippingController>();
    const CartController *cart = runController<CartController>();
    return shipping && cart && !shipping->isLoading && !cart->shippingFetchPending && shipping->shippingList
           && !cart->isLoading;
}

// The dashboard's cart tab, once its lines and their shipping are in.
QCoro::Task<bool> openCartTab(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    if (!dashboard)
        co_return false;
    dashboard->setPage(kCartTab);
    const std::function<bool()> ready = [nav] {
        CartScreen *cart = cartTab(nav);
        return cart && cart->state() == CartScreen::State::list && shippingSettled();
    };
    const bool shown = co_await until(ready, 15s);
    co_return shown;
}

// The customer's cart tab scrolled down to its third shop (past free delivery), with the
// shop on vacation, the digital book and the line no longer sold under it.
QCoro::Task<bool> scrollToLaterShops(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openCartTab(navigator);
    CartScreen *cart = cartTab(nav);
    if (!opened || !cart || cart->groupTiles().size() < 3)
        co_return false;
    QPointer<QScrollArea> area(cart->scrollArea());
    QPointer<QWidget> third(cart->groupTiles()[2]);
    const bool scrolled = co_await scrollToSettled(area, third, 8, 10);
    co_return scrolled;
}

// The cart tab scrolled to its end, where the in-house shipping row stands under the shops.
QCoro::Task<bool> scrollToInHouseShipping(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openCartTab(navigator);
    CartScreen *cart = cartTab(nav);
    if (!opened || !cart || !cart->inHouseShippingRow())
        co_return false;
    // To the end, again while the page below still grows (pictures coming in).
    QPointer<CartScreen> screen(cart);
    QPointer<QScrollArea> area(cart->scrollArea());
    for (int round = 0; round < 10 && area; ++round) {
        QScrollBar *bar = area->verticalScrollBar();
        const int end = bar->maximum();
        bar->setValue(end);
        const std::function<bool()> grew = [area, end] { return !area || area->verticalScrollBar()->maximum() != end; };
        const bool changed = co_await until(grew, 400ms);
        if (!changed)
            break;
    }
    co_return area && screen && screen->inHouseShippingRow();
}

// The guest's cart emptied line by line, as the minus buttons would.
QCoro::Task<bool> emptyTheCart(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    if (!dashboard)
        co_return false;
    dashboard->setPage(kCartTab);
    const std::function<bool()> loaded = [nav] {
        CartScreen *cart = cartTab(nav);
        return cart && cart->state() != CartScreen::State::loading;
    };
    const bool opened = co_await until(loaded, 15s);
    if (!opened)
        co_return false;
    QPointer<CartController> cart(runController<CartController>());
    for (int round = 0; round < 20 && cart && !cart->cartList.empty(); ++round) {
        const CartModel line = cart->cartList.front();
        co_await cart->removeFromCartAPI(line.id.value_or(0), 0);
        const std::function<bool()> gone = [cart, line] {
            if (!cart)
                return true;
            for (const CartModel &held : cart->cartList)
                if (held.id == line.id)
                    return false;
            return !cart->isLoading;
        };
        const bool removed = co_await until(gone, 10s);
        if (!removed)
            co_return false;
    }
    const std::function<bool()> empty = [nav] {
        CartScreen *screen = cartTab(nav);
        return screen && screen->state() == CartScreen::State::empty;
    };
    const bool shown = co_await until(empty, 10s);
    co_return shown;
}

// The shipping sheet of the first group that offers a choice (the in-house cart's
// when there is none), its methods shown.
QCoro::Task<bool> openShippingSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openCartTab(navigator);
    CartScreen *cart = cartTab(nav);
    if (!opened || !cart)
        co_return false;
    QString group = ShippingController::allCartGroup;
    for (const CartGroup &candidate : cart->summary().groups) {
        if (candidate.offersMethodChoice) {
            group = candidate.cartGroupId;
            break;
        }
    }
    cart->openShippingSheet(group);
    const std::function<bool()> shown = [nav] {
        auto *sheet = nav ? qobject_cast<ShippingMethodBottomSheetWidget *>(nav->topOverlay()) : nullptr;
        return sheet && sheet->body() == ShippingMethodBottomSheetWidget::Body::methods;
    };
    const bool ready = co_await until(shown, 10s);
    co_return ready;
}

} // namespace

QList<Scene> cartScenes()
{
    Scene inHouse = overDashboard("cart-inhouse", {&scrollToInHouseShipping}, true);
    inHouse.shopOptions = QStringList{QStringLiteral("--shipping-method"), QStringLiteral("inhouse_shipping")};
    return {
        // The sample customer's cart tab: a shop under its minimum, free delivery reached
        // and on its way, a shop on vacation, lines over their stock or no longer sold.
        overDashboard("cart", {&openCartTab}, true),
        // The same further down: free delivery reached, the shop on vacation, the digital
        // book and the printed one no longer sold.
        overDashboard("cart-shops", {&scrollToLaterShops}, true),
        // A guest's cart, emptied.
        overDashboard("cart-empty", {&emptyTheCart}),
        // The customer's cart with the shop's own shipping for the whole order.
        inHouse,
        // The shipping sheet of the first shop that ships per order.
        overDashboard("shipping-sheet", {&openShippingSheet}, true),
    };
}
