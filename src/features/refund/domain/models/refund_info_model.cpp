/*
 * Turns the answer to a refund quote into records and back. RefundInfoModel reads two optional
 * flags and hands the nested object to Refund, which insists on its six amounts. An answer can
 * therefore be read without a quote, but not with half of one.
 */
#include "features/refund/domain/models/refund_info_model.h"
#include "helper/json_full.h"

using namespace JsonRead;

Refund Refund::fromJson(const JsonValue &json)
{
    requireObject(json, "refund quote");
    Refund refund;
    refund.product_price = requireMoney(json, "product_price");
    // The quantity is the one optional value here. The key must keep this spelling in both
    // directions: it is not required, so a different one would go unnoticed.
    refund.quntity = optInt(json, "quntity");
    refund.product_total_discount = requireMoney(json, "product_total_discount");
    refund.product_total_tax = requireMoney(json, "product_total_tax");
    refund.subtotal = requireMoney(json, "subtotal");
    refund.coupon_discount = requireMoney(json, "coupon_discount");
    refund.refund_amount = requireMoney(json, "refund_amount");
    return refund;
}

Json Refund::toJson() const
{
    Json json = Json::object();
    json["product_price"] = product_price;
    json["quntity"] = opt(quntity);
    json["product_total_discount"] = product_total_discount;
    json["product_total_tax"] = product_total_tax;
    json["subtotal"] = subtotal;
    json["coupon_discount"] = coupon_discount;
    json["refund_amount"] = refund_amount;
    return json;
}

RefundInfoModel RefundInfoModel::fromJson(const JsonValue &json)
{
    requireObject(json, "refund answer");
    RefundInfoModel model;
    model.already_requested = optBool(json, "already_requested");
    model.expired = optBool(json, "expired");
    model.refund = optRecord<Refund>(json, "refund");
    return model;
}

Json RefundInfoModel::toJson() const
{
    Json json = Json::object();
    json["already_requested"] = opt(already_requested);
    json["expired"] = opt(expired);
    // Leaving the key out keeps "no quote" apart from a quote.
    if (refund)
        json["refund"] = refund->toJson();
    return json;
}
