/*
 * Turns the product and the choices made in the cart sheet into a request body and stock
 * decisions, and the server's answers into the next step of buying now. A buy-now answer leads
 * either straight to checkout or to a choice of shipping method, whose own answer then leads to
 * checkout. Both ways to checkout share checkoutWith and checkoutValuesFor. The functions keep no
 * state.
 */
#include "features/product_details/utils/cart_sheet_actions.h"

#include "helper/record_list.h"

CartModelBody cartBodyFor(const ProductDetailsModel &product, const CartSheetValues &values, int quantity)
{
    CartModelBody body;
    body.id = product.id.value_or(0);
    if (values.chosenColor) {
        body.colorName = values.chosenColor->name.value_or(QString());
        body.color = values.chosenColor->code.value_or(QString());
    }
    body.quantity = quantity;
    body.variant_key = values.digitalVariantKey;
    body.digital_variation_price = values.digitalVariationPrice;
    return body;
}

StockTest stockTestFor(const ProductDetailsModel &product, const CartSheetValues &values)
{
    // With a minimum order of 5 and a stock of 3, a physical product is out of stock and another
    // kind stops, unless the values are marked digital, which pass whatever the stock.
    if (values.variantStock >= product.minimum_order_qty || values.isDigital)
        return StockTest::proceed;
    return product.product_type == QLatin1String("physical") ? StockTest::outOfStock : StockTest::stop;
}

CartSheetActions actionsFor(const ProductDetailsModel &product, const CartSheetValues &values)
{
    const bool physical = product.product_type == QLatin1String("physical");
    // The limit here is zero, not the minimum order: a stock of 3 with a minimum of 5 still gets
    // the buttons, and stockTestFor then reports it out of stock.
    return physical && values.variantStock <= 0 ? CartSheetActions::restock : CartSheetActions::buttons;
}

bool restockAlreadyRequested(const ProductDetailsModel &product, const CartSheetValues &values)
{
    // With choice options the answer comes from the sheet's values; without them the product's own
    // flag decides.
    if (product.choice_options && !product.choice_options->empty())
        return values.restockRequested;
    return product.is_restock_requested == 1;
}

CheckoutArgs checkoutValuesFor(const CartModel &cart, const Money &shippingCost)
{
    CheckoutArgs v;
    const Money quantity = cart.quantity;
    // The amount is already net of the discount. Price 100, discount 10 and tax 5 for 2 pieces
    // give amount 180, discount 20 and, only when the tax model is "exclude", tax 10.
    v.amount = (cart.price - cart.discount) * quantity;
    v.discount = cart.discount * quantity;
    v.tax = cart.tax_model == QLatin1String("exclude") ? cart.tax * quantity : Money();
    v.shippingFee = shippingCost + cart.shipping_cost.value_or(0);
    // A shipping cost of 10 plus the cart's own 5, less 4 saved, gives a fee of 11.
    if (cart.free_delivery_order_amount)
        v.shippingFee -= cart.free_delivery_order_amount->shipping_cost_saved.value_or(0);
    v.hasPhysical = cart.product_type == QLatin1String("physical");
    v.onlyDigitalGroup = !v.hasPhysical;
    v.quantity = cart.quantity;
    return v;
}

namespace {

std::optional<qint64> answerStatus(const JsonValue &body)
{
    return body.isObject() ? JsonRead::optLenientInt(body, "status") : std::nullopt;
}

BuyNowNext checkoutWith(const JsonValue &body, const std::optional<Money> &shippingCost, const ConfigModel *config)
{
    BuyNowNext next;
    const std::optional<CartModel> cart = readRecord<CartModel>(body["cart"], config);
    // Without a readable cart or a shipping cost there are no sums to show, so no checkout values
    // are filled in.
    if (!cart || !shippingCost) {
        next.kind = BuyNowNext::Kind::unreadable;
        return next;
    }
    next.kind = BuyNowNext::Kind::checkout;
    next.checkout = checkoutValuesFor(*cart, *shippingCost);
    return next;
}

} // namespace

BuyNowNext readBuyNowAnswer(const JsonValue &body, const ConfigModel *config)
{
    const std::optional<qint64> status = answerStatus(body);
    // No method was chosen on this way, so the fee starts at zero and only the cart's own shipping
    // cost counts.
    if (status == 1)
        return checkoutWith(body, Money(), config);
    BuyNowNext next;
    if (status == 2) {
        const std::optional<RecordList<ShippingMethodModel>> methods =
            readRecord<RecordList<ShippingMethodModel>>(body["shipping_method_list"]);
        if (!methods) {
            next.kind = BuyNowNext::Kind::unreadable;
            return next;
        }
        next.kind = BuyNowNext::Kind::chooseShipping;
        next.methods = methods->items;
    }
    return next;
}

BuyNowNext readShippingChoiceAnswer(const JsonValue &body, const ConfigModel *config)
{
    // A missing status also differs from 1, so a body that is not an object ends here, without a
    // message.
    if (answerStatus(body) != 1) {
        BuyNowNext next;
        if (body.isObject() && body["message"].isString())
            next.message = body["message"].toString();
        return next;
    }
    // A number or the text of one; anything else leaves the answer unreadable.
    return checkoutWith(body, JsonRead::moneyOfTextForm(body["cart_shipping_cost"]), config);
}
