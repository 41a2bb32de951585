#pragma once
#include "common/models/order_model.h"
#include "common/models/order_details_model.h"
#include "helper/money.h"

#include <QString>
#include <optional>
#include <vector>

// What an order's page works out from its lines and its record: the amounts of its
// summary and the one action its page offers. Pure functions of what they are given,
// recomputed on every redraw.

// The five amounts the page hands to its summary.
struct OrderDetailsAmounts
{
    Money itemsPrice;    // price times quantity over the lines
    Money discount;      // the lines' discounts as given (not times the quantity)
    Money extraDiscount; // a till order's: a share of the items' price for "percent", else the amount
    Money tax;           // the lines' taxes as given
    Money shipping;      // none when the first line's order ships free

    // No lines (or none yet): every amount 0, whatever the record says. A line that
    // names no quantity counts no items.
    static OrderDetailsAmounts of(const std::optional<std::vector<OrderDetailsModel>> &lines,
                                  const std::optional<Orders> &order);
};

// The column of the summary, top to bottom.
struct OrderAmountSummary
{
    bool isPos = false;
    Money itemsPrice;
    Money shipping; // shown for any order but a till order; in the total always
    Money discount;
    Money extraDiscount; // shown for a till order only
    Money coupon;        // the order's "discount_amount"
    Money tax;
    Money totalPayable;
    // A till order's: what was paid, and that less the total rounded to cents
    // (1.005 counts as 1.01); negative when too little was paid.
    Money paid;
    Money change;

    static OrderAmountSummary of(const OrderDetailsAmounts &amounts, const std::optional<Orders> &order);
};

// The one button under an order's page. The order is the customer's own when its
// "customer_id" is the signed-in customer's id; a guest's placeholder id ("-1") owns
// nothing.
enum class OrderAction { none, cancel, reorder, track };

namespace OrderActions {

OrderAction of(const std::optional<Orders> &order, bool loggedIn, const QString &userId);
bool isOwn(const Orders &order, const QString &userId);

} // namespace OrderActions
