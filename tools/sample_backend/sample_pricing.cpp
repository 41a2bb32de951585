/*
 * Works out prices, discounts and taxes from shop JSON, and adds up a cart's checkout. One path
 * starts from a product: lineOf takes the variant's price, then multiplies the per-unit discount
 * and tax by the quantity. The other, checkoutTotals, starts from cart lines that already carry
 * those per-unit figures and sums them by cart group. Both read amounts through moneyOf, so a
 * missing or unreadable figure becomes a default Money instead of stopping the calculation.
 */
#include "sample_pricing.h"

#include "sample_requests.h"

#include <QString>

#include <algorithm>

namespace SamplePricing {

using SampleRequests::member;

namespace {

std::string textOf(const Json &value) { return value.is_string() ? value.get<std::string>() : std::string(); }

std::string withoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Flags may arrive as booleans, numbers or text. Only 1 counts among numbers and only "1" among
// strings, so 2 and "true" are both false.
bool isTrue(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return moneyOf(value) == Money(1);
    return textOf(value) == "1";
}

} // namespace

Money moneyOf(const Json &value)
{
    if (value.is_number_integer())
        return Money(value.get<qint64>());
    // Going through the printed digits reads 19.99 as decimal text, not as a binary fraction.
    // Integers were handled above and skip this step.
    if (value.is_number())
        return Money::fromText(value.dump()).value_or(Money());
    if (value.is_string())
        return Money::fromText(value.get<std::string>()).value_or(Money());
    return Money();
}

Json amountJson(const Money &amount)
{
    // Whole amounts as whole numbers, as the shop writes them.
    if (amount.decimalPlaces() == 0)
        return Json(amount.exactText().toLongLong());
    return amount.toJson();
}

Money cents(const Money &amount) { return amount.rounded(2); }

Discount discountInForce(const Json &product)
{
    const Json &clearance = member(product, "clearance_sale");
    const Money sale = moneyOf(member(clearance, "discount_amount"));
    // A clearance discount above zero replaces the product's own discount; the two never add up.
    if (sale > Money())
        return {sale, textOf(member(clearance, "discount_type"))};
    return {moneyOf(member(product, "discount")), textOf(member(product, "discount_type"))};
}

Money discountOn(const Money &price, const Discount &discount)
{
    // Stays at the default for an unknown type, which therefore gives no discount.
    Money off;
    if (discount.type == "amount" || discount.type == "flat")
        off = discount.value;
    else if (discount.type == "percent" || discount.type == "percentage")
        off = price.percent(discount.value);
    // The page never shows a price below 0.
    return std::min(off, price);
}

Money taxOn(const Money &price, const Json &product)
{
    const Money tax = moneyOf(member(product, "tax"));
    // Any type other than "percent", including a missing one, makes the tax a fixed amount per
    // unit.
    return textOf(member(product, "tax_type")) == "percent" ? price.percent(tax) : tax;
}

Money unitPrice(const Json &product, const std::string &variant)
{
    const std::string wanted = withoutBlanks(variant);
    if (!wanted.empty()) {
        // Blanks are dropped on both sides, so "Dark Red-XL" finds "DarkRed-XL".
        for (const Json &variation : member(product, "variation").is_array() ? member(product, "variation") : Json::array())
            if (withoutBlanks(textOf(member(variation, "type"))) == wanted)
                return moneyOf(member(variation, "price"));
        // Digital keys must match the variant exactly, blanks included. An entry with a null price
        // is passed over, so the search can end at the product's unit price.
        for (const Json &variation :
             member(product, "digital_variation").is_array() ? member(product, "digital_variation") : Json::array())
            if (textOf(member(variation, "variant_key")) == variant && !member(variation, "price").is_null())
                return moneyOf(member(variation, "price"));
    }
    return moneyOf(member(product, "unit_price"));
}

Line lineOf(const Json &product, qint64 quantity, const std::string &variant)
{
    Line line;
    line.quantity = quantity;
    line.price = unitPrice(product, variant);
    // The cap in discountOn applies per unit, before the quantity: 30 off a price of 20 becomes
    // 20, and 3 units give 60.
    line.discount = discountOn(line.price, discountInForce(product)) * Money(quantity);
    // Tax is set only when it comes on top of the price, and it is worked out on the price before
    // discount.
    if (textOf(member(product, "tax_model")) == "exclude")
        line.tax = taxOn(line.price, product) * Money(quantity);
    return line;
}

Totals checkoutTotals(const Json &cartLines, const Json &chosenMethods)
{
    Totals totals;
    if (!cartLines.is_array())
        return totals;
    // The groups in the order the cart lists them; the first line of each speaks for it.
    std::vector<std::string> order;
    // Runs parallel to order: heads[i] is the first line of group order[i]. The pointers refer
    // into cartLines, which must stay unchanged while they are in use.
    std::vector<const Json *> heads;
    // Unchecked lines are included here, so one can still fix its group's position and supply its
    // free delivery terms.
    for (const Json &line : cartLines) {
        const std::string id = textOf(member(line, "cart_group_id"));
        if (std::find(order.begin(), order.end(), id) == order.end()) {
            order.push_back(id);
            heads.push_back(&line);
        }
    }
    for (const Json &line : cartLines) {
        if (!isTrue(member(line, "is_checked")))
            continue;
        const std::string id = textOf(member(line, "cart_group_id"));
        auto group = std::find_if(totals.groups.begin(), totals.groups.end(),
                                  [&id](const Group &g) { return g.cartGroupId == id; });
        if (group == totals.groups.end()) {
            totals.groups.push_back(Group{});
            totals.groups.back().cartGroupId = id;
            // push_back may move the groups in memory, so the iterator is taken afresh.
            group = totals.groups.end() - 1;
        }
        // Price, discount and tax are per unit and get multiplied by this; the shipping cost is
        // added once per line.
        const Money quantity = moneyOf(member(line, "quantity"));
        group->lines.push_back(line);
        group->items += moneyOf(member(line, "price")) * quantity;
        group->discount += moneyOf(member(line, "discount")) * quantity;
        if (textOf(member(line, "tax_model")) == "exclude")
            group->tax += moneyOf(member(line, "tax")) * quantity;
        // A line's own cost counts whatever its shipping type.
        group->shipping += moneyOf(member(line, "shipping_cost"));
        group->physical = group->physical || textOf(member(line, "product_type")) == "physical";
        totals.physical = totals.physical || group->physical;
    }
    // The groups in the cart's order.
    std::stable_sort(totals.groups.begin(), totals.groups.end(), [&order](const Group &a, const Group &b) {
        // Groups were created at their first checked line, which can differ from cart order: with
        // A unchecked, B checked, A checked, they stand as B, A until sorted.
        return std::find(order.begin(), order.end(), a.cartGroupId) < std::find(order.begin(), order.end(), b.cartGroupId);
    });
    // Runs after all lines are read, because totals.physical must be final: one physical line
    // anywhere lets the chosen methods of every group count.
    for (Group &group : totals.groups) {
        // The chosen method counts while the order holds a physical line.
        if (totals.physical && chosenMethods.is_array()) {
            for (const Json &chosen : chosenMethods)
                if (textOf(member(chosen, "cart_group_id")) == group.cartGroupId
                    && moneyOf(member(chosen, "is_check_item_exist")) == Money(1))
                    group.shipping += moneyOf(member(chosen, "shipping_cost"));
        }
        const size_t at = size_t(std::find(order.begin(), order.end(), group.cartGroupId) - order.begin());
        // The saving is kept in its own total and not subtracted from shipping here.
        const Json &free = member(*heads[at], "free_delivery_order_amount");
        if (moneyOf(member(free, "status")) == Money(1))
            group.freeDelivery = moneyOf(member(free, "shipping_cost_saved"));
        totals.items += group.items;
        totals.discount += group.discount;
        totals.tax += group.tax;
        totals.shipping += group.shipping;
        totals.freeDelivery += group.freeDelivery;
    }
    return totals;
}

} // namespace SamplePricing
