/*
 * Works out what the cart page shows and what its checkout button may do, from the lines, the
 * shipping choices, the configuration, the sign-in state and a given time. evaluate() first sums
 * the checked lines, then builds the groups and their flags, and last lets decide() turn both into
 * one outcome. That order matters, because decide() reads finished totals and groups. The small
 * predicates on a single line or shop are shared by these steps and can be used alone.
 */
#include "features/cart/domain/services/cart_rules.h"

#include "common/models/shop_availability.h"
#include "core/config/config_model.h"

#include <algorithm>

CartConfig CartConfig::of(const ConfigModel *config)
{
    CartConfig values;
    // The defaults keep loaded at false. guestCheckout is 0 then too, which is why decide() tests
    // loaded before it refuses a guest.
    if (!config)
        return values;
    values.loaded = true;
    values.shippingMethod = config->shipping_method.value_or(QString());
    values.inhouseShippingType = config->inhouse_selected_shipping_type.value_or(QString());
    values.guestCheckout = config->guest_checkout;
    return values;
}

// The pointer leads into this summary's own groups, so it lasts no longer than they do. A position
// outside the cart gives null.
const CartGroup *CartSummary::groupOf(int position) const
{
    for (const CartGroup &group : groups) {
        if (std::find(group.positions.begin(), group.positions.end(), position) != group.positions.end())
            return &group;
    }
    return nullptr;
}

namespace CartRules {

bool isPhysical(const CartModel &line) { return line.product_type == QLatin1String("physical"); }
bool isDigital(const CartModel &line) { return line.product_type == QLatin1String("digital"); }

qint64 minimumQuantity(const CartModel &line)
{
    return line.product && line.product->minimum_order_qty ? *line.product->minimum_order_qty : 1;
}

std::optional<qint64> stockLimit(const CartModel &line)
{
    return line.product ? line.product->total_current_stock : std::nullopt;
}

bool isAboveStock(const CartModel &line)
{
    const std::optional<qint64> stock = stockLimit(line);
    // Stock equal to the quantity is enough: 5 of 5 passes, 6 of 5 does not. An unknown stock
    // never counts as exceeded.
    return isPhysical(line) && stock && line.quantity > *stock;
}

bool isShopClosed(const CartModel &head, const QDateTime &now)
{
    if (!head.shop)
        return false;
    const Shop &shop = *head.shop;
    return shop.temporaryClose.value_or(false)
           || ShopAvailability::isVacationOn(shop.vacationStartDate, shop.vacationEndDate, shop.vacationStatus, now);
}

bool isShopMarkedClosed(const CartModel &line)
{
    return line.shop && (line.shop->temporaryClose.value_or(false) || line.shop->vacationStatus.value_or(false));
}

Money unitPrice(const CartModel &line) { return line.price - line.discount; }

const ShippingModel *entryFor(const std::optional<std::vector<ShippingModel>> &entries, const QString &cartGroupId)
{
    if (!entries)
        return nullptr;
    // The first entry with the id wins. The pointer leads into the caller's vector and is good
    // only while that is unchanged.
    for (const ShippingModel &entry : *entries) {
        if (entry.cartGroupId == cartGroupId)
            return &entry;
    }
    return nullptr;
}

namespace {

// The groups in order of first appearance, each with its lines' positions.
std::vector<CartGroup> groupsOf(const std::vector<CartModel> &lines)
{
    // Ids A, B, A give A with positions 0 and 2, and B with position 1. Lines without an id share
    // one group.
    std::vector<CartGroup> groups;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString id = lines[i].cart_group_id.value_or(QString());
        auto group = std::find_if(groups.begin(), groups.end(), [&id](const CartGroup &g) { return g.cartGroupId == id; });
        if (group == groups.end()) {
            groups.push_back(CartGroup{});
            groups.back().cartGroupId = id;
            // push_back may have moved the vector's storage, so the iterator is taken again before
            // it is used.
            group = groups.end() - 1;
        }
        group->positions.push_back(int(i));
    }
    return groups;
}

CheckoutOutcome message(const char *key, bool flash = false)
{
    CheckoutOutcome outcome;
    outcome.kind = CheckoutOutcome::Kind::message;
    outcome.messageKey = QString::fromLatin1(key);
    outcome.flash = flash;
    return outcome;
}

// The rules run in order and the first that refuses gives the answer, so moving one changes which
// message a cart with several problems gets. The sign-in rule comes before all others, even for an
// empty cart.
CheckoutOutcome decide(const CartSummary &summary, const std::vector<CartModel> &lines,
                       const std::vector<ChosenShippingMethodModel> &chosen, const CartConfig &config, bool loggedIn)
{
    if (config.loaded && config.guestCheckout == 0 && !loggedIn)
        return CheckoutOutcome{CheckoutOutcome::Kind::logIn, {}, false, {}};
    if (lines.empty())
        return message("select_at_least_one_product");
    // A quantity that did not fit in 64 bits was reset to 0 and must not reach the checkout
    // arguments.
    if (!summary.quantityHeld)
        return message("answer_unreadable");
    for (const CartModel &line : lines) {
        if (line.is_checked && isAboveStock(line))
            return message("stock_out_product_in_your_cart");
    }
    for (const CartGroup &group : summary.groups) {
        // A closed shop blocks checkout only when one of its lines is checked; its unchecked lines
        // may stay in the cart.
        if (group.isGroupItemChecked && group.closed)
            return message("unavailable_shop_product_in_your_cart");
    }
    if (!summary.onlyDigital) {
        for (const CartGroup &group : summary.groups) {
            if (group.wantsMethod)
                return message("select_all_shipping_method", true);
        }
    }
    // One method serves the whole in-house order, so this rule looks at the chosen list as a whole
    // instead of group by group.
    if (chosen.empty() && !config.sellerWise() && config.inHouseOrderWise() && !summary.onlyDigital)
        return message("select_all_shipping_method");
    // The minimum is tested for every group, also one without a checked line, before the rule that
    // asks for a checked line at all.
    for (const CartGroup &group : summary.groups) {
        if (group.failsMinimum)
            return message("some_shop_not_full_fill_minimum_order_amount", true);
    }
    if (!summary.anyChecked)
        return message("please_select_items");

    CheckoutOutcome open;
    open.kind = CheckoutOutcome::Kind::checkout;
    open.args.amount = summary.amount;
    // The fee is net of free delivery: 12 of shipping with 5 saved is passed on as 7.
    open.args.shippingFee = summary.shippingAmount - summary.freeDelivery;
    open.args.discount = summary.discount;
    open.args.tax = summary.tax;
    // Some group with a checked line has no checked physical line.
    open.args.onlyDigitalGroup = summary.checkedGroups != summary.physicalGroups;
    open.args.hasPhysical = summary.physicalGroups > 0;
    open.args.quantity = summary.quantity;
    return open;
}

} // namespace

CartSummary evaluate(const std::vector<CartModel> &lines, const std::vector<ChosenShippingMethodModel> &chosen,
                     const std::optional<std::vector<ShippingModel>> &shippingEntries, const CartConfig &config,
                     bool loggedIn, const QDateTime &now)
{
    CartSummary summary;
    // Only checked lines count here. A line with price 100, discount 10, excluded tax 5 and
    // quantity 2 adds 180 to the amount, 20 to the discount and 10 to the tax.
    for (const CartModel &line : lines) {
        if (!line.is_checked)
            continue;
        summary.anyChecked = true;
        if (isPhysical(line))
            summary.onlyDigital = false;
        // The builtin stores the wrapped sum even when it overflows, hence the reset to 0. Once
        // the flag is false the test stops before adding, so the quantity stays 0.
        if (summary.quantityHeld && __builtin_add_overflow(summary.quantity, line.quantity, &summary.quantity)) {
            summary.quantityHeld = false;
            summary.quantity = 0;
        }
        summary.amount += unitPrice(line) * line.quantity;
        summary.discount += line.discount * line.quantity;
        if (line.tax_model == QLatin1String("exclude"))
            summary.tax += line.tax * line.quantity;
        // A line's own cost counts whatever its shipping type.
        summary.shippingAmount += line.shipping_cost.value_or(Money());
    }
    // Chosen methods cost nothing when no checked line is physical, and a method counts only if
    // its own flag says it has a checked item.
    if (!summary.onlyDigital) {
        for (const ChosenShippingMethodModel &method : chosen) {
            if (method.is_check_item_exist == 1)
                summary.shippingAmount += method.shipping_cost;
        }
    }

    summary.groups = groupsOf(lines);
    for (CartGroup &group : summary.groups) {
        const CartModel &head = lines[size_t(group.head())];
        // Starts true and is cleared by the first unchecked line; the two "some line" flags start
        // false and are raised instead.
        group.isGroupChecked = true;
        for (const int position : group.positions) {
            const CartModel &line = lines[size_t(position)];
            group.isGroupChecked = group.isGroupChecked && line.is_checked;
            group.isGroupItemChecked = group.isGroupItemChecked || line.is_checked;
            group.hasCheckedPhysical = group.hasCheckedPhysical || (line.is_checked && isPhysical(line));
            // Unchecked lines count towards the shop's minimum too, unlike in the summary's
            // amount.
            group.amount += unitPrice(line) * line.quantity;
        }
        if (group.hasCheckedPhysical)
            ++summary.physicalGroups;
        if (group.isGroupItemChecked)
            ++summary.checkedGroups;

        group.minimum = head.minimum_order_amount_info;
        // Two lines of 45 make 90 and fail a minimum of 100; exactly 100 passes.
        group.failsMinimum = group.minimum && group.amount < *group.minimum;
        group.closed = isShopClosed(head, now);

        const bool orderWise = head.shipping_type == QLatin1String("order_wise");
        const ShippingModel *entry = entryFor(shippingEntries, group.cartGroupId);
        // No entry for the group and an entry with index -1 both mean that no method is picked
        // yet.
        const bool nothingChosen = !entry || entry->shippingIndex == -1;
        group.offersMethodChoice = config.sellerWise() && orderWise && group.hasCheckedPhysical;
        group.wantsMethod = group.offersMethodChoice && nothingChosen;
        // Wider than wantsMethod: a checked digital line is enough to mark the group, whereas only
        // a checked physical one makes decide() ask for a method.
        group.attention = group.failsMinimum || (config.sellerWise() && orderWise && nothingChosen && group.isGroupItemChecked);

        const std::optional<FreeDeliveryOrderAmount> &free = head.free_delivery_order_amount;
        const bool offerOn = free && free->status == 1;
        // What free delivery saves counts once a line is checked, whatever the progress.
        if (offerOn && group.isGroupItemChecked)
            summary.freeDelivery += free->shipping_cost_saved.value_or(Money());
        group.showsFreeDelivery = offerOn && group.hasCheckedPhysical && group.isGroupItemChecked;
    }

    // Has to stay last, since every rule reads fields filled in above.
    summary.outcome = decide(summary, lines, chosen, config, loggedIn);
    return summary;
}

} // namespace CartRules
