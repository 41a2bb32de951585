#pragma once
#include "data/model/image_full_url.h"
#include "common/models/seller.h"
#include "helper/json_reader.h"
#include "helper/money.h"

#include <optional>
#include <vector>

// The customer's orders as the order list, the tracking call and the order lookup answer
// them. The readers are strict: a key holds its type or null (amounts a JSON number,
// never null), a key that is only checked must hold its type too, and one breach fails
// the whole record (readRecord gives none). Amounts are exact.

// The product summary of an order line.
struct OrderLineProduct
{
    std::optional<ImageFullUrl> thumbnail_full_url;

    static OrderLineProduct fromJson(const JsonValue &json);
};

// One line of an order in the list answer.
struct Details
{
    std::optional<OrderLineProduct> product;
    std::optional<qint64> qty;
    Money price; // unit price
    Money tax;   // of the whole line
    Money discount;

    static Details fromJson(const JsonValue &json);
};

// The delivery man assigned to an order.
struct DeliveryMan
{
    std::optional<qint64> id;
    std::optional<QString> f_name;
    std::optional<QString> l_name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> image;

    static DeliveryMan fromJson(const JsonValue &json);
    // The six keys in that order, absent values as null.
    Json toJson() const;
};

// The delivery address stored with an order.
struct ShippingAddressData
{
    std::optional<QString> contact_person_name;
    std::optional<QString> address;
    std::optional<QString> phone;

    static ShippingAddressData fromJson(const JsonValue &json);
};

// The billing address stored with an order.
struct BillingAddressData
{
    std::optional<QString> contact_person_name;
    std::optional<QString> address;
    std::optional<QString> phone;

    static BillingAddressData fromJson(const JsonValue &json);
};

// One order.
struct Orders
{
    std::optional<qint64> id;
    std::optional<qint64> customer_id;
    qint64 temporary_close = 0; // an integer or the text of one; absent or null: 0
    std::optional<QString> payment_status;
    // "pending", "confirmed", "processing", "out_for_delivery", "delivered", "canceled",
    // "failed", "returned" or "fail_to_delivered".
    std::optional<QString> order_status;
    std::optional<QString> payment_method;
    Money order_amount;
    Money paid_amount; // absent or null: 0
    std::optional<QString> created_at;
    Money discount_amount;
    Money shipping_cost;
    std::optional<QString> verification_code;
    std::optional<QString> seller_is; // "admin" for the shop's own orders
    std::optional<ShippingAddressData> shipping_address_data;
    std::optional<QString> order_note;
    std::optional<BillingAddressData> billing_address_data;
    std::optional<QString> order_type; // "POS": made at a shop's till
    Money extra_discount;
    // "percent": extra_discount is a share of the items' price; otherwise an amount.
    std::optional<QString> extra_discount_type;
    std::optional<QString> delivery_service_name;
    std::optional<QString> third_party_delivery_tracking_id;
    qint64 order_details_count = 0; // an integer or the text of one; absent or null: 0
    std::optional<std::vector<Details>> details;
    std::optional<DeliveryMan> delivery_man;
    std::optional<Seller> seller;

    static Orders fromJson(const JsonValue &json);

    bool isPos() const { return order_type == QLatin1String("POS"); }
};

// One page of the order list.
struct OrderModel
{
    std::optional<qint64> total_size; // orders of the status over all pages
    std::optional<QString> offset;    // this page's number, as text
    // None when "orders" is absent or null: no list at all, which is not an empty one.
    std::optional<std::vector<Orders>> orders;

    static OrderModel fromJson(const JsonValue &json);

    // "offset" as a page number; 1 when the page names none, none when it is no number.
    std::optional<int> pageNumber() const;
    bool hasOrders() const { return orders && !orders->empty(); }
};

namespace OrderAmount {

// What an order card shows as the order's amount. A till order adds up its lines (price
// times quantity, their taxes less their discounts), its shipping, less its discount and
// its extra discount (a share of the items' price for "percent", else the amount); one
// without lines shows 0, and one with a line that names no quantity shows its
// "order_amount", as every other order does.
Money shown(const Orders &order);

} // namespace OrderAmount
