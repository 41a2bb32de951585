#pragma once
#include "common/models/cart_model.h"
#include "features/checkout/checkout_routes.h"
#include "features/product_details/utils/cart_sheet_values.h"
#include "common/models/shipping_method_model.h"

// What the sheet sends: the body of an add-to-cart, buy-now or restock request for the
// choice the sheet drew.
CartModelBody cartBodyFor(const ProductDetailsModel &product, const CartSheetValues &values, int quantity);

// The stock test that add to cart and buy now run first: the variant's stock against
// the minimum order quantity (not the chosen quantity). Digital products always go on.
enum class StockTest { proceed, outOfStock, stop };
StockTest stockTestFor(const ProductDetailsModel &product, const CartSheetValues &values);

// Which action area the sheet shows.
enum class CartSheetActions { restock, buttons };
CartSheetActions actionsFor(const ProductDetailsModel &product, const CartSheetValues &values);

// Whether the restock request for the drawn variant was already made.
bool restockAlreadyRequested(const ProductDetailsModel &product, const CartSheetValues &values);

// What checkout is opened with, from the cart line a buy-now answer holds and a shipping
// cost the caller gives.
CheckoutArgs checkoutValuesFor(const CartModel &cart, const Money &shippingCost);

// What follows a buy-now answer (status 200): checkout for "status" 1, the shipping
// method choice for "status" 2, nothing for any other. A "cart", "shipping_method_list"
// or "cart_shipping_cost" that does not read gives `unreadable`: the caller shows an
// error and opens nothing. The "cart" line reads with `config`, the shop's configuration
// the caller holds (CartModel::fromJson).
struct BuyNowNext
{
    enum class Kind { nothing, checkout, chooseShipping, unreadable };
    Kind kind = Kind::nothing;
    CheckoutArgs checkout;
    std::vector<ShippingMethodModel> methods;
    // The answer's "message", when it has one as text.
    std::optional<QString> message;
};
BuyNowNext readBuyNowAnswer(const JsonValue &body, const ConfigModel *config);
// The answer to the buy-now request sent from the shipping method choice: checkout with
// the answer's "cart_shipping_cost" for "status" 1.
BuyNowNext readShippingChoiceAnswer(const JsonValue &body, const ConfigModel *config);
