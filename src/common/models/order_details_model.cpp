/*
 * Reads the lines of one order, each with its product, seller, photos, order summary and review
 * nested inside. Control starts in OrderDetailsModel::fromJson, which calls the nested readers; a
 * breach in one of them is not caught here, so it ends the reading of the whole line. Keys that
 * are only checked leave no trace in the record but can still fail it.
 */
#include "common/models/order_details_model.h"
#include "helper/json_full.h"

using namespace JsonRead;

Order Order::fromJson(const JsonValue &json)
{
    requireObject(json, "order summary");
    Order order;
    // A whole number first, its text too; only then a boolean. Null is neither.
    const JsonValue free = json["is_shipping_free"];
    // A number is kept as it comes, so 2 stays 2 while true becomes 1; whoever reads the member
    // must not expect just 0 or 1.
    if (const std::optional<qint64> number = intOfTextForm(free))
        order.is_shipping_free = *number;
    else if (free.isBool())
        order.is_shipping_free = free.toBool() ? 1 : 0;
    else
        fail("is_shipping_free", "a whole number, its text or true or false");
    order.seller_is = optString(json, "seller_is");
    order.order_status = optString(json, "order_status");
    return order;
}

Review Review::fromJson(const JsonValue &json)
{
    requireObject(json, "review");
    Review review;
    // No text form is taken here, unlike is_shipping_free above. An integer that toInt64 cannot
    // give ends as none and fails like a wrong type.
    const std::optional<qint64> id = json["id"].isInteger() ? json["id"].toInt64() : std::nullopt;
    if (!id)
        fail("id", "an integer");
    // The test above asks whether there is a value, not what it is, so an id of 0 passes.
    review.id = *id;
    const JsonValue product = json["product_id"];
    const std::optional<qint64> productId = product.isInteger() ? product.toInt64() : std::nullopt;
    if (!productId)
        fail("product_id", "an integer");
    review.product_id = *productId;
    return review;
}

// Writes the two keys fromJson requires, so the result can be read back into an equal Review.
Json Review::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["product_id"] = product_id;
    return json;
}

VerificationImages VerificationImages::fromJson(const JsonValue &json)
{
    requireObject(json, "verification image");
    VerificationImages image;
    checkInt(json, "id");
    checkInt(json, "order_id");
    checkString(json, "image");
    image.image_full_url = optRecord<ImageFullUrl>(json, "image_full_url");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    return image;
}

OrderDetailsModel OrderDetailsModel::fromJson(const JsonValue &json)
{
    requireObject(json, "order details line");
    OrderDetailsModel line;
    line.id = optInt(json, "id");
    line.order_id = optInt(json, "order_id");
    line.product_id = optInt(json, "product_id");
    checkInt(json, "seller_id");
    line.digital_file_after_sell = optString(json, "digital_file_after_sell");
    line.product_details = optRecord<Product>(json, "product_details");
    line.qty = optInt(json, "qty");
    line.price = requireMoney(json, "price");
    line.tax = requireMoney(json, "tax");
    checkString(json, "tax_model");
    line.discount = requireMoney(json, "discount");
    line.delivery_status = optString(json, "delivery_status");
    checkString(json, "payment_status");
    line.created_at = optString(json, "created_at");
    checkString(json, "updated_at");
    checkInt(json, "shipping_method_id");
    line.variant = optString(json, "variant");
    line.refund_request = optInt(json, "refund_request");
    line.seller = optRecord<Seller>(json, "seller");
    line.verification_images = optRecords<VerificationImages>(json, "verification_images");
    line.order = optRecord<Order>(json, "order");
    // The short product beside the full one is not kept, but a malformed one still
    // tells of a broken answer.
    if (const JsonValue product = find(json, "product"))
        (void)Product::fromJson(product);
    line.digital_variation = optRecords<DigitalVariation>(json, "digital_variation");
    line.digital_file_after_sell_full_url = optRecord<ImageFullUrl>(json, "digital_file_after_sell_full_url");
    line.reviewData = optRecord<Review>(json, "reviewData");
    return line;
}

// False for a missing product or type, so a true result proves that product_details may be
// dereferenced. The comparison is exact: "digital" gives true, "physical" false.
bool OrderDetailsModel::isNonPhysical() const
{
    return product_details && product_details->product_type
           && *product_details->product_type != QLatin1String("physical");
}
