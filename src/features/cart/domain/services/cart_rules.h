#pragma once
#include "common/models/cart_model.h"
#include "features/checkout/checkout_routes.h"
#include "common/models/shipping_model.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

struct ConfigModel;

// What the cart's rules read of the shop's configuration.
struct CartConfig
{
    // Without a configuration nothing stops a guest yet.
    bool loaded = false;
    QString shippingMethod;      // "sellerwise_shipping": every shop group chooses its own method
    QString inhouseShippingType; // "order_wise": one method for the whole in-house order
    qint64 guestCheckout = 0;    // 0: a guest may not check out

    bool sellerWise() const { return shippingMethod == QLatin1String("sellerwise_shipping"); }
    bool inHouseOrderWise() const { return inhouseShippingType == QLatin1String("order_wise"); }

    static CartConfig of(const ConfigModel *config);
};

// One shop group: the lines with one "cart_group_id", in cart order. Its head (first
// line) speaks for the shop.
struct CartGroup
{
    QString cartGroupId;
    std::vector<int> positions; // of its lines in the cart; the first is the head
    bool isGroupChecked = false;     // every line checked
    bool isGroupItemChecked = false; // some line checked
    bool hasCheckedPhysical = false;
    Money amount;                 // every line, checked or not, after its discount
    std::optional<Money> minimum; // none: the shop asks no minimum
    bool failsMinimum = false;    // below the minimum (equal passes)
    bool closed = false;          // closed for now, or its vacation runs
    // The seller-wise chooser shows: seller-wise shipping, an order-wise head and a
    // checked physical line.
    bool offersMethodChoice = false;
    // ... and nothing is chosen for the group.
    bool wantsMethod = false;
    // Drawn in the attention colour (and flashed when checkout is refused for it).
    bool attention = false;
    // The free-delivery row shows: the offer is on and a checked physical line counts.
    bool showsFreeDelivery = false;

    int head() const { return positions.front(); }
    bool operator==(const CartGroup &) const = default;
};

// What a tap on "checkout" leads to.
struct CheckoutOutcome
{
    enum class Kind { logIn, message, checkout };
    Kind kind = Kind::message;
    QString messageKey; // a translation key, for a message
    bool flash = false; // the groups marked for attention flash before the message
    CheckoutArgs args;  // for checkout
};

// The cart worked out from its lines: groups, totals and what checkout would do.
struct CartSummary
{
    std::vector<CartGroup> groups;
    bool anyChecked = false;
    bool onlyDigital = true; // no checked line is physical
    Money amount;            // checked lines, after their discounts
    Money discount;
    Money tax;               // excluded tax of the checked lines
    Money shippingAmount;    // chosen methods (not for an all-digital order) and the lines' own costs
    Money freeDelivery;      // what free delivery takes off
    qint64 quantity = 0;
    // False when the checked quantities do not add up in 64 bits (a cart read through
    // CartList always does): no quantity to show or send, and no checkout.
    bool quantityHeld = true;
    int physicalGroups = 0;  // groups with a checked physical line
    int checkedGroups = 0;   // groups with a checked line
    CheckoutOutcome outcome;

    Money total() const { return amount + tax + shippingAmount - freeDelivery; }
    // The group of a cart line's position, or null.
    const CartGroup *groupOf(int position) const;
};

// The cart's totals and checkout rules, as one pure function of its inputs: no
// controller, view or clock inside, and nothing written back into the lines.
namespace CartRules {

// `shippingEntries` are the shipping controller's entries; a group's entry is the one
// with its "cart_group_id", never the one at its position, so a cart regrouped after
// the methods were fetched never takes another shop's choice.
CartSummary evaluate(const std::vector<CartModel> &lines, const std::vector<ChosenShippingMethodModel> &chosen,
                     const std::optional<std::vector<ShippingModel>> &shippingEntries, const CartConfig &config,
                     bool loggedIn, const QDateTime &now);

// The entry of a group, or null.
const ShippingModel *entryFor(const std::optional<std::vector<ShippingModel>> &entries, const QString &cartGroupId);

bool isPhysical(const CartModel &line);
bool isDigital(const CartModel &line);
// A line's product without a minimum orders from 1.
qint64 minimumQuantity(const CartModel &line);
// None: no stock limit (the product does not say).
std::optional<qint64> stockLimit(const CartModel &line);
// A physical line above its product's stock.
bool isAboveStock(const CartModel &line);
// Closed for now, or on a vacation that runs at `now`; a line without a shop never is.
bool isShopClosed(const CartModel &head, const QDateTime &now);
// The line tile's grey: closed for now or a vacation status, whatever the dates.
bool isShopMarkedClosed(const CartModel &line);
// The unit price after the line's discount.
Money unitPrice(const CartModel &line);

} // namespace CartRules
