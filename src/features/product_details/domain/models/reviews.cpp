/*
 * Reads the reviews embedded in a product's details, each with its writer, and writes them back to
 * JSON. Reviews::fromJson reads the writer through ProductReviewCustomer::fromJson, and
 * Reviews::toJson mirrors that nesting. The two directions are not exact opposites: attachment
 * pictures are read but not written, so a review written and read again comes back without them.
 */
#include "features/product_details/domain/models/reviews.h"
#include "helper/json_full.h"

// The value itself must be an object, but every field in it may be absent.
ProductReviewCustomer ProductReviewCustomer::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "reviewer");
    ProductReviewCustomer customer;
    customer.id = optInt(json, "id");
    customer.f_name = optString(json, "f_name");
    customer.l_name = optString(json, "l_name");
    customer.phone = optString(json, "phone");
    customer.image = optString(json, "image");
    customer.email = optString(json, "email");
    return customer;
}

// All six keys are written, whether or not their field holds a value.
Json ProductReviewCustomer::toJson() const
{
    using JsonRead::opt;
    using JsonRead::str;
    Json j = Json::object();
    j["id"] = opt(id);
    j["f_name"] = str(f_name);
    j["l_name"] = str(l_name);
    j["phone"] = str(phone);
    j["image"] = str(image);
    j["email"] = str(email);
    return j;
}

Reviews Reviews::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "review");
    Reviews review;
    review.id = optInt(json, "id");
    // Both "17" and 17 are stored as the number 17, and toJson writes the number in either case.
    review.product_id = requireIntOrText(json, "product_id");
    review.customer_id = requireIntOrText(json, "customer_id");
    review.comment = optString(json, "comment");
    // Checked but not kept; the pictures come from "attachment_images_full_url" below.
    checkList(json, "attachment");
    review.rating = optInt(json, "rating");
    review.status = optInt(json, "status");
    review.created_at = optString(json, "created_at");
    review.updated_at = optString(json, "updated_at");
    review.customer = optRecord<ProductReviewCustomer>(json, "customer");
    review.attachment_images_full_url = optRecords<ImageFullUrl>(json, "attachment_images_full_url");
    return review;
}

Json Reviews::toJson() const
{
    using JsonRead::opt;
    using JsonRead::str;
    Json j = Json::object();
    j["id"] = opt(id);
    j["product_id"] = product_id;
    j["customer_id"] = customer_id;
    j["comment"] = str(comment);
    // fromJson keeps nothing of this key, so there is no value to write, yet the key stays in the
    // object.
    j["attachment"] = nullptr;
    j["rating"] = opt(rating);
    j["status"] = opt(status);
    j["created_at"] = str(created_at);
    j["updated_at"] = str(updated_at);
    if (customer)
        j["customer"] = customer->toJson();
    return j;
}
