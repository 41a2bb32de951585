/*
 * Works out an order's money and the action open to its customer, without keeping any state.
 * OrderDetailsAmounts::of sums the lines first, and OrderAmountSummary::of then combines that
 * result with the same order record into the total. OrderActions::of decides separately, from
 * ownership, sign-in and status.
 */
#include "features/order_details/domain/services/order_details_rules.h"

#include "core/money/price_converter.h"

OrderDetailsAmounts OrderDetailsAmounts::of(const std::optional<std::vector<OrderDetailsModel>> &lines,
                                            const std::optional<Orders> &order)
{
    OrderDetailsAmounts amounts;
    if (!lines || lines->empty())
        return amounts;
    const OrderDetailsModel &first = lines->front();
    const bool shipsFree = first.order && first.order->is_shipping_free == 1;
    // The free-shipping flag comes from the order attached to the first line, but the cost comes
    // from the separate record, so without a record shipping is 0.
    amounts.shipping = shipsFree || !order ? Money() : order->shipping_cost;
    for (const OrderDetailsModel &line : *lines) {
        amounts.itemsPrice += line.price * Money(line.qty.value_or(0));
        amounts.discount += line.discount;
        amounts.tax += line.tax;
    }
    // Must follow the loop, since a percentage is taken of the finished items' price: 10 percent
    // of 25.00 is 2.50.
    if (order && order->isPos()) {
        amounts.extraDiscount = order->extra_discount_type == QLatin1String("percent")
                                    ? amounts.itemsPrice.percent(order->extra_discount)
                                    : order->extra_discount;
    }
    return amounts;
}

OrderAmountSummary OrderAmountSummary::of(const OrderDetailsAmounts &amounts, const std::optional<Orders> &order)
{
    OrderAmountSummary summary;
    summary.isPos = order && order->isPos();
    summary.itemsPrice = amounts.itemsPrice;
    summary.shipping = amounts.shipping;
    summary.discount = amounts.discount;
    summary.extraDiscount = amounts.extraDiscount;
    summary.coupon = order ? order->discount_amount : Money();
    summary.tax = amounts.tax;
    // With items 25.00, shipping 3.00, coupon 1.00, discount 2.00, tax 1.50 and no extra discount,
    // the total is 26.50.
    summary.totalPayable = amounts.itemsPrice + amounts.shipping - amounts.extraDiscount - summary.coupon
                           - amounts.discount + amounts.tax;
    if (summary.isPos) {
        // The order can be read here because isPos is true only when there is one.
        summary.paid = order->paid_amount;
        summary.change = summary.paid - PriceConverter::roundToDecimals(summary.totalPayable, 2);
    }
    return summary;
}

bool OrderActions::isOwn(const Orders &order, const QString &userId)
{
    bool ok = false;
    // Text that is empty or not a number leaves ok false, so it matches no order.
    const qint64 id = userId.trimmed().toLongLong(&ok);
    return ok && id >= 0 && order.customer_id && *order.customer_id == id;
}

OrderAction OrderActions::of(const std::optional<Orders> &order, bool loggedIn, const QString &userId)
{
    if (!order || order->isPos() || !isOwn(*order, userId))
        return OrderAction::none;
    // A missing status becomes empty text, matches none of the names below and ends at track for a
    // signed-in owner.
    const QString status = order->order_status.value_or(QString());
    // Cancelling asks only whose order it is: a guest never owns one.
    if (status == QLatin1String("pending"))
        return OrderAction::cancel;
    if (!loggedIn)
        return OrderAction::none;
    if (status == QLatin1String("delivered"))
        return OrderAction::reorder;
    if (status == QLatin1String("canceled") || status == QLatin1String("returned")
        || status == QLatin1String("fail_to_delivered"))
        return OrderAction::none;
    return OrderAction::track;
}
