/*
 * Passes other features' cart requests on to the run's CartController and hands its answers back.
 * The coroutines look the controller up, answer a failure when there is none, and otherwise await
 * the matching controller method, which itself does the guarding, messages and reloading.
 */
#include "features/cart/cart_routes.h"

#include "app_context.h"
#include "features/cart/controllers/cart_controller.h"

#include <QPointer>

namespace {

// The run's cart, without making one nobody asked for.
CartController *heldCart()
{
    RootContext *context = navigatorKey.currentContext();
    // contains() has to come before read(), which would make the controller on first use.
    return context && context->scope().contains<CartController>() ? context->read<CartController>() : nullptr;
}

ApiResponse noCart() { return ApiResponse::withError(QStringLiteral("no cart")); }

} // namespace

namespace CartFeature {

QCoro::Task<ApiResponse> addToCart(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                   std::vector<int> variationIndexes, AddToCartOptions options)
{
    QPointer<CartController> cart(runController<CartController>());
    if (!cart)
        co_return noCart();
    // The answer can arrive before cartList shows the new line: addToCartAPI starts its reload
    // without awaiting it.
    ApiResponse response = co_await cart->addToCartAPI(std::move(body), std::move(choiceOptions),
                                                       std::move(variationIndexes), options);
    co_return response;
}

QCoro::Task<ApiResponse> requestRestock(CartModelBody body, OverlayHandle sheet,
                                        std::vector<ChoiceOptions> choiceOptions,
                                        std::vector<int> variationIndexes, QString variantKey)
{
    QPointer<CartController> cart(runController<CartController>());
    if (!cart)
        co_return noCart();
    ApiResponse response = co_await cart->restockRequest(std::move(body), sheet, std::move(choiceOptions),
                                                         std::move(variationIndexes), std::move(variantKey));
    co_return response;
}

QCoro::Task<ApiResponse> reload(bool withPlaceholder)
{
    QPointer<CartController> cart(runController<CartController>());
    if (!cart)
        co_return noCart();
    // With false the controller's count of reloads is not raised, so isLoading stays true only
    // while another reload runs.
    ApiResponse response = co_await cart->getCartData(withPlaceholder);
    co_return response;
}

const ConfigModel *configuration()
{
    const CartController *cart = heldCart();
    // In the run this points into the splash controller's configModel, so ask again rather than
    // keep it.
    return cart ? cart->configuration() : nullptr;
}

} // namespace CartFeature
