#pragma once
#include "features/cart/domain/models/cart_model.h"
#include "features/product_details/utils/cart_sheet_values.h"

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
struct CheckoutValues
{
    double amount = 0;
    double shippingFee = 0;
    double discount = 0;
    double tax = 0;
    bool onlyDigitalGroup = false;
    bool hasPhysical = false;
    qint64 quantity = 0;

    bool operator==(const CheckoutValues &) const = default;
};
CheckoutValues checkoutValuesFor(const CartModel &cart, double shippingCost);
