#pragma once
#include "common/basewidget/route_navigator.h"
#include "common/models/cart_model.h"
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <vector>

class RouteTable;
struct ConfigModel;

namespace CartRoutes {
inline const QString cart = QStringLiteral("CartScreen");
}

// The dashboard builds its cart tab without arguments (CartArgs{}, no back button);
// every page that pushes the cart passes CartArgs{true}, so that there is a way back.
struct CartArgs
{
    bool showBackButton = false;
};

void registerCartRoutes(RouteTable &table);

// What an add-to-cart request carries besides the product: buy-now and the shipping
// method chosen in the buy-now dialog, and the sheet (or dialog) that asked, closed
// when the product is in the cart.
struct AddToCartOptions
{
    int buyNow = 0;
    std::optional<int> shippingMethodExist;
    std::optional<qint64> shippingMethodId;
    OverlayHandle sheet;
};

// What other features ask of the run's cart, done by the cart feature's controller.
// What the cart shows them (its lines' count, its requests under way) is CartState.
namespace CartFeature {
// Puts a product in the cart (buy-now too): one add at a time, a second one while one
// runs sends nothing and answers a failure. Without a cart in the run, a failure and
// nothing sent.
QCoro::Task<ApiResponse> addToCart(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                   std::vector<int> variationIndexes, AddToCartOptions options = {});
// Asks to be told when the variant is in stock again; one at a time, like adds.
QCoro::Task<ApiResponse> requestRestock(CartModelBody body, OverlayHandle sheet,
                                        std::vector<ChoiceOptions> choiceOptions,
                                        std::vector<int> variationIndexes, QString variantKey);
// Loads the cart's lines again; `withPlaceholder` shows the loading placeholder meanwhile.
QCoro::Task<ApiResponse> reload(bool withPlaceholder = true);
// The configuration the cart's lines are read with, for whoever reads a line of the
// cart's answers (none while the run has no cart or no configuration).
const ConfigModel *configuration();
} // namespace CartFeature
