/*
 * Reads the details of a line's refund from JSON and writes them back, in three nested levels: the
 * result holds requests, and a request holds its log of status changes. Amounts are required at
 * their level, nearly everything else may be missing. Writing is narrower than reading, since a
 * request's log and full picture references are read but not written.
 */
#include "features/refund/domain/models/refund_result_model.h"
#include "helper/json_full.h"

using namespace JsonRead;

namespace {

// The stored names of the pictures: each element an object whose "image_name" is a text
// (or missing or null: ""); any other element fails the record.
std::optional<QStringList> imageNames(const JsonValue &json)
{
    const JsonValue list = find(json, "images");
    // No list gives none, while an empty list passes on and gives an empty QStringList, so callers
    // can tell the two apart.
    if (!list)
        return std::nullopt;
    // A value that is there but is no list fails the record instead of passing for a request
    // without pictures.
    if (!list.isArray())
        fail("images", "a list");
    QStringList names;
    names.reserve(list.size());
    for (const JsonValue &element : list) {
        requireObject(element, "refund picture");
        // An element without a name still takes its place, because the names are matched by index
        // with images_full_url. Three elements with the middle one unnamed give "a.png", "",
        // "c.png"; skipping it would pair "c.png" with the second reference.
        names << optString(element, "image_name").value_or(QString());
    }
    return names;
}

} // namespace

RefundStatus RefundStatus::fromJson(const JsonValue &json)
{
    requireObject(json, "refund status");
    RefundStatus entry;
    entry.id = optInt(json, "id");
    entry.refund_request_id = optInt(json, "refund_request_id");
    entry.change_by = optString(json, "change_by");
    // The only id read with optIntOrText. It is held as a number, so a "7" that came as a text is
    // written back as 7.
    entry.change_by_id = optIntOrText(json, "change_by_id");
    entry.status = optString(json, "status");
    entry.message = optString(json, "message");
    entry.created_at = optString(json, "created_at");
    entry.updated_at = optString(json, "updated_at");
    return entry;
}

Json RefundStatus::toJson() const
{
    Json json = Json::object();
    json["id"] = opt(id);
    json["refund_request_id"] = opt(refund_request_id);
    json["change_by"] = str(change_by);
    json["change_by_id"] = opt(change_by_id);
    json["status"] = str(status);
    json["message"] = str(message);
    json["created_at"] = str(created_at);
    json["updated_at"] = str(updated_at);
    return json;
}

RefundRequest RefundRequest::fromJson(const JsonValue &json)
{
    requireObject(json, "refund request");
    RefundRequest request;
    request.id = optInt(json, "id");
    request.order_details_id = optInt(json, "order_details_id");
    request.customer_id = optInt(json, "customer_id");
    request.status = optString(json, "status");
    // The only required value of a request: one without an amount fails to read, while a missing
    // id or status just stays unset.
    request.amount = requireMoney(json, "amount");
    request.product_id = optInt(json, "product_id");
    request.order_id = optInt(json, "order_id");
    request.refund_reason = optString(json, "refund_reason");
    request.images = imageNames(json);
    request.created_at = optString(json, "created_at");
    request.updated_at = optString(json, "updated_at");
    request.approved_note = optString(json, "approved_note");
    request.rejected_note = optString(json, "rejected_note");
    request.payment_info = optString(json, "payment_info");
    request.change_by = optString(json, "change_by");
    // These two lists are for reading only; toJson leaves both out, so a record that must keep its
    // log cannot be passed on through JSON.
    request.images_full_url = optRecords<ImageFullUrl>(json, "images_full_url");
    request.refund_status = optRecords<RefundStatus>(json, "refund_status");
    return request;
}

Json RefundRequest::toJson() const
{
    Json json = Json::object();
    json["id"] = opt(id);
    json["order_details_id"] = opt(order_details_id);
    json["customer_id"] = opt(customer_id);
    json["status"] = str(status);
    json["amount"] = amount;
    json["product_id"] = opt(product_id);
    json["order_id"] = opt(order_id);
    json["refund_reason"] = str(refund_reason);
    // The names as held: a list of texts.
    if (images) {
        // Plain texts go out here, whereas imageNames reads objects with an "image_name", so the
        // written list has a different shape from the one read.
        Json list = Json::array();
        for (const QString &name : *images)
            list.push_back(name.toStdString());
        json["images"] = std::move(list);
    } else {
        // The key is written even without a list, unlike "refund_request" in the result, which is
        // left out.
        json["images"] = nullptr;
    }
    json["created_at"] = str(created_at);
    json["updated_at"] = str(updated_at);
    json["approved_note"] = str(approved_note);
    json["rejected_note"] = str(rejected_note);
    json["payment_info"] = str(payment_info);
    json["change_by"] = str(change_by);
    return json;
}

RefundResultModel RefundResultModel::fromJson(const JsonValue &json)
{
    requireObject(json, "refund details");
    RefundResultModel model;
    model.product_price = requireMoney(json, "product_price");
    model.quntity = optInt(json, "quntity");
    model.product_total_discount = requireMoney(json, "product_total_discount");
    model.product_total_tax = requireMoney(json, "product_total_tax");
    model.subtotal = requireMoney(json, "subtotal");
    model.coupon_discount = requireMoney(json, "coupon_discount");
    model.refund_amount = requireMoney(json, "refund_amount");
    // The order of this list matters: firstRequest takes its front element as the one to show.
    model.refund_request = optRecords<RefundRequest>(json, "refund_request");
    return model;
}

Json RefundResultModel::toJson() const
{
    Json json = Json::object();
    json["product_price"] = product_price;
    json["quntity"] = opt(quntity);
    json["product_total_discount"] = product_total_discount;
    json["product_total_tax"] = product_total_tax;
    json["subtotal"] = subtotal;
    json["coupon_discount"] = coupon_discount;
    json["refund_amount"] = refund_amount;
    // An empty list is still written as an empty array; only a missing one drops the key. Each
    // request goes through its own toJson and so loses its log here too.
    if (refund_request) {
        Json list = Json::array();
        for (const RefundRequest &request : *refund_request)
            list.push_back(request.toJson());
        json["refund_request"] = std::move(list);
    }
    return json;
}
