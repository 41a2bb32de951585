/*
 * Reads a page of orders with their lines, addresses, seller and delivery man, and works out the
 * amount an order card shows. OrderModel::fromJson goes through Orders::fromJson, which calls the
 * nested readers, and a breach in a nested record fails the order around it. OrderAmount::shown
 * works later on the finished record and reads no JSON. It relies on amounts the readers have
 * required, so in a line's sum just the quantity can be missing.
 */
#include "common/models/order_model.h"
#include "helper/json_full.h"

#include <limits>

using namespace JsonRead;

OrderLineProduct OrderLineProduct::fromJson(const JsonValue &json)
{
    requireObject(json, "order line product");
    OrderLineProduct product;
    checkString(json, "thumbnail");
    checkString(json, "product_type");
    product.thumbnail_full_url = optRecord<ImageFullUrl>(json, "thumbnail_full_url");
    return product;
}

Details Details::fromJson(const JsonValue &json)
{
    requireObject(json, "order line");
    Details line;
    line.product = optRecord<OrderLineProduct>(json, "product");
    line.qty = optInt(json, "qty");
    line.price = requireMoney(json, "price");
    line.tax = requireMoney(json, "tax");
    line.discount = requireMoney(json, "discount");
    return line;
}

DeliveryMan DeliveryMan::fromJson(const JsonValue &json)
{
    requireObject(json, "delivery man");
    DeliveryMan man;
    man.id = optInt(json, "id");
    man.f_name = optString(json, "f_name");
    man.l_name = optString(json, "l_name");
    man.phone = optString(json, "phone");
    man.email = optString(json, "email");
    man.image = optString(json, "image");
    return man;
}

// Uses the same keys as fromJson, whose readers take null for an absent value, so the record can
// be written out and read back.
Json DeliveryMan::toJson() const
{
    Json json = Json::object();
    json["id"] = opt(id);
    json["f_name"] = str(f_name);
    json["l_name"] = str(l_name);
    json["phone"] = str(phone);
    json["email"] = str(email);
    json["image"] = str(image);
    return json;
}

namespace {

// What both stored addresses hold; the billing address has its position besides.
template<typename Address>
Address readAddress(const JsonValue &json, bool withPosition)
{
    // Both address types have the same three kept members but no common base, hence the template.
    // Address must be default constructible and bear those member names.
    requireObject(json, "order address");
    Address address;
    checkInt(json, "id");
    address.contact_person_name = optString(json, "contact_person_name");
    checkString(json, "address_type");
    address.address = optString(json, "address");
    checkString(json, "city");
    checkString(json, "zip");
    address.phone = optString(json, "phone");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    checkString(json, "country");
    // Only the billing reader passes true. In a shipping address a latitude of the wrong type is
    // not looked at and so does not fail the order.
    if (withPosition) {
        checkString(json, "latitude");
        checkString(json, "longitude");
    }
    return address;
}

} // namespace

ShippingAddressData ShippingAddressData::fromJson(const JsonValue &json)
{
    return readAddress<ShippingAddressData>(json, false);
}

BillingAddressData BillingAddressData::fromJson(const JsonValue &json)
{
    return readAddress<BillingAddressData>(json, true);
}

Orders Orders::fromJson(const JsonValue &json)
{
    requireObject(json, "order");
    Orders order;
    order.id = optInt(json, "id");
    order.customer_id = optInt(json, "customer_id");
    order.temporary_close = optIntOrText(json, "temporary_close").value_or(0);
    checkString(json, "customer_type");
    order.payment_status = optString(json, "payment_status");
    order.order_status = optString(json, "order_status");
    order.payment_method = optString(json, "payment_method");
    checkString(json, "transaction_ref");
    checkString(json, "payment_by");
    checkString(json, "payment_note");
    order.order_amount = requireMoney(json, "order_amount");
    order.paid_amount = optMoney(json, "paid_amount").value_or(Money());
    checkString(json, "admin_commission");
    checkString(json, "cause");
    order.created_at = optString(json, "created_at");
    checkString(json, "updated_at");
    order.discount_amount = requireMoney(json, "discount_amount");
    checkString(json, "discount_type");
    checkString(json, "coupon_code");
    checkString(json, "coupon_discount_bearer");
    checkInt(json, "shipping_method_id");
    order.shipping_cost = requireMoney(json, "shipping_cost");
    // Only a boolean passes here, and the value is dropped. Order::fromJson of the details answer
    // also takes numbers under this key, so the two readers are not interchangeable.
    if (const JsonValue free = find(json, "is_shipping_free"); free && !free.isBool())
        fail("is_shipping_free", "true or false");
    checkString(json, "order_group_id");
    order.verification_code = optString(json, "verification_code");
    if (const JsonValue verified = find(json, "verification_status"); verified && !verified.isBool())
        fail("verification_status", "true or false");
    checkInt(json, "seller_id");
    order.seller_is = optString(json, "seller_is");
    order.shipping_address_data = optRecord<ShippingAddressData>(json, "shipping_address_data");
    checkInt(json, "delivery_man_id");
    checkDoubleOrText(json, "deliveryman_charge");
    checkString(json, "expected_delivery_date");
    order.order_note = optString(json, "order_note");
    checkInt(json, "billing_address");
    order.billing_address_data = optRecord<BillingAddressData>(json, "billing_address_data");
    order.order_type = optString(json, "order_type");
    order.extra_discount = requireMoney(json, "extra_discount");
    order.extra_discount_type = optString(json, "extra_discount_type");
    checkString(json, "free_delivery_bearer");
    checkString(json, "shipping_type");
    checkString(json, "delivery_type");
    order.delivery_service_name = optString(json, "delivery_service_name");
    order.third_party_delivery_tracking_id = optString(json, "third_party_delivery_tracking_id");
    order.order_details_count = optIntOrText(json, "order_details_count").value_or(0);
    order.details = optRecords<Details>(json, "details");
    order.delivery_man = optRecord<DeliveryMan>(json, "delivery_man");
    order.seller = optRecord<Seller>(json, "seller");
    return order;
}

OrderModel OrderModel::fromJson(const JsonValue &json)
{
    requireObject(json, "order page");
    OrderModel page;
    page.total_size = optInt(json, "total_size");
    checkString(json, "limit");
    page.offset = optString(json, "offset");
    page.orders = optRecords<Orders>(json, "orders");
    return page;
}

// An absent offset means page 1, but one that is present and unusable gives none: " 3 " gives 3,
// while "0", "-2", "" and "abc" give none.
std::optional<int> OrderModel::pageNumber() const
{
    if (!offset)
        return 1;
    bool ok = false;
    const qlonglong number = offset->trimmed().toLongLong(&ok);
    // The upper bound must be tested on the 64-bit number before the cast below; 2147483648 does
    // not fit a 32-bit int and would come out as another page.
    if (!ok || number < 1 || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

// An example for a till order: one line of price 10, quantity 2, tax 1 and discount 3, with
// shipping 5, discount_amount 2 and an extra discount of 10 percent. The items come to 20, the
// extra discount to 2, and the result is 20 + 1 - 3 + 5 - 2 - 2 = 19.
Money OrderAmount::shown(const Orders &order)
{
    if (!order.isPos())
        return order.order_amount;
    if (!order.details || order.details->empty())
        return Money();
    Money items;
    Money taxes;
    Money discounts;
    for (const Details &line : *order.details) {
        // A sum without one of its quantities would be a made-up amount.
        if (!line.qty)
            return order.order_amount;
        // The price is per unit but the tax covers the whole line, so only the price is
        // multiplied. A quantity of 0 is a known one and adds no item price.
        items += line.price * Money(*line.qty);
        taxes += line.tax;
        discounts += line.discount;
    }
    // The percentage is taken of the items alone, before taxes, line discounts and shipping. An
    // absent type falls to the amount branch.
    const Money extra = order.extra_discount_type == QLatin1String("percent") ? items.percent(order.extra_discount)
                                                                             : order.extra_discount;
    return items + taxes - discounts + order.shipping_cost - order.discount_amount - extra;
}
