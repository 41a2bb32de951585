#pragma once
// What the sample shop charges, by the rules the program shows: one amount on the
// product page, in the cart, at the checkout, on the gateway's page and on the order.
//
// - A product's discount in force is its clearance sale's when that takes anything off
//   (an amount above 0), else its own; "amount"/"flat" take the value off a unit,
//   "percent"/"percentage" that share of it.
// - A unit costs its variant's price (the variation of that name, or the digital
//   variation), else the product's unit price.
// - A cart line's tax counts when it is excluded from the price; an order line records
//   the discount and tax of all its units.
// - The checkout pays, per shop group, the checked lines after their discounts, their
//   excluded tax, the group's chosen shipping method (while the order holds a physical
//   line) and the lines' own shipping costs, less what free delivery saves; the
//   coupon comes off the whole.
//
// Amounts are exact (Money); an order records its total rounded to cents, as it is
// shown and charged.
#include "helper/money.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace SamplePricing {

using Json = nlohmann::ordered_json;

// An amount of a record, a number or a text holding one, read exactly; 0 for anything
// else.
Money moneyOf(const Json &value);
// The amount as the shop writes it in its answers: a JSON number.
Json amountJson(const Money &amount);
// Rounded to the shop's two places, as an order's total is recorded and charged.
Money cents(const Money &amount);

// A discount rule of a record.
struct Discount
{
    Money value;
    std::string type;
};

// The discount in force of a catalogue product (its list or page form).
Discount discountInForce(const Json &product);
// What `discount` takes off one unit of `price`, never more than the price.
Money discountOn(const Money &price, const Discount &discount);
// The tax of one unit of `price`: the product's "tax" as a share ("percent") or an amount.
Money taxOn(const Money &price, const Json &product);
// The unit price of the variant ("Red-M-Linen", "pdf-Standard"; "" for none).
Money unitPrice(const Json &product, const std::string &variant);

// `quantity` units of a product as an order line records them.
struct Line
{
    Money price;    // one unit
    Money discount; // all units
    Money tax;      // all units; 0 when the price includes it
    qint64 quantity = 1;

    Money items() const { return price * Money(quantity); }
    Money payable() const { return items() - discount + tax; }
};
Line lineOf(const Json &product, qint64 quantity, const std::string &variant);

// One shop group of the checkout.
struct Group
{
    std::string cartGroupId;
    Json lines = Json::array(); // its checked lines, as the cart answers them
    Money items;                // price times quantity
    Money discount;
    Money tax;
    Money shipping;     // the chosen method's cost and the lines' own
    Money freeDelivery; // what free delivery takes off
    bool physical = false;

    Money amount() const { return items - discount; }
    Money payable() const { return amount() + tax + shipping - freeDelivery; }
};

struct Totals
{
    std::vector<Group> groups; // in the cart's order, only those with a checked line
    Money items;
    Money discount;
    Money tax;
    Money shipping;
    Money freeDelivery;
    bool physical = false;

    Money amount() const { return items - discount; }
    // The total payable the checkout shows with `coupon` taken off.
    Money payable(const Money &coupon = Money()) const { return amount() + tax + shipping - freeDelivery - coupon; }
};

// A coupon's discount on a cart, and the shop groups whose lines it counts (in the
// cart's order): an order takes its share from those groups first.
struct Coupon
{
    Money discount;
    std::vector<std::string> groups;
};

// The checkout's totals of a cart: `cartLines` every line as the cart answers them,
// `chosenMethods` the chosen shipping methods as /api/v1/shipping-method/chosen answers
// them.
Totals checkoutTotals(const Json &cartLines, const Json &chosenMethods);

} // namespace SamplePricing
