/*
 * Builds review records from JSON. ReviewModel::fromJson reads the review itself and hands the
 * nested "customer" and "reply" objects to the other two readers through optRecord. Each reader
 * first demands a JSON object and then copies key by key into a fresh value, so the readers share
 * no state.
 */
#include "common/models/review_model.h"

// No field is required here: after the object check, all reads are of the optional kind, so code
// that shows a writer has to cope with a missing name or picture.
Customer Customer::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "customer");
    Customer customer;
    customer.id = optInt(json, "id");
    customer.name = optString(json, "name");
    customer.f_name = optString(json, "f_name");
    customer.l_name = optString(json, "l_name");
    customer.phone = optString(json, "phone");
    customer.image = optString(json, "image");
    customer.email = optString(json, "email");
    customer.email_verified_at = optString(json, "email_verified_at");
    customer.created_at = optString(json, "created_at");
    customer.updated_at = optString(json, "updated_at");
    customer.street_address = optString(json, "street_address");
    customer.country = optString(json, "country");
    customer.city = optString(json, "city");
    customer.zip = optString(json, "zip");
    customer.house_no = optString(json, "house_no");
    customer.apartment_no = optString(json, "apartment_no");
    // Kept beside the plain "image" text; neither value replaces the other here.
    customer.image_full_url = optRecord<ImageFullUrl>(json, "image_full_url");
    return customer;
}

Reply Reply::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "reply");
    Reply reply;
    reply.id = optInt(json, "id");
    // Copied as sent and not compared with the id of the review that the reply is nested in.
    reply.review_id = optInt(json, "review_id");
    reply.added_by_id = optInt(json, "added_by_id");
    reply.added_by = optString(json, "added_by");
    reply.reply_text = optString(json, "reply_text");
    reply.created_at = optString(json, "created_at");
    reply.updated_at = optString(json, "updated_at");
    return reply;
}

ReviewModel ReviewModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "review");
    ReviewModel review;
    review.id = optInt(json, "id");
    // The two ids are the values a review cannot lack. They are plain integers in the record, so
    // 42 and "42" both end as 42.
    review.product_id = requireIntOrText(json, "product_id");
    review.customer_id = requireIntOrText(json, "customer_id");
    review.comment = optString(json, "comment");
    // The result is not kept; the record carries the pictures from "attachment_full_url" instead.
    checkList(json, "attachment");
    review.rating = optInt(json, "rating");
    review.status = optInt(json, "status");
    review.created_at = optString(json, "created_at");
    review.updated_at = optString(json, "updated_at");
    review.customer = optRecord<Customer>(json, "customer");
    review.reply = optRecord<Reply>(json, "reply");
    review.attachment_full_url = optRecords<ImageFullUrl>(json, "attachment_full_url");
    return review;
}
