#pragma once
#include "data/model/image_full_url.h"
#include "common/models/product.h"
#include "common/models/digital_variation.h"
#include "common/models/seller.h"
#include "helper/json_reader.h"
#include "helper/money.h"

#include <optional>
#include <vector>

// The lines of one order as its page shows them: the customer's details call and the
// guest tracking call answer an array of these. The readers are as strict as the
// order records': a key holds its type or null (amounts a JSON number, never null), a
// key that is only checked must hold its type too, and one breach fails the whole
// line. Amounts are exact.

// The summary of the line's order.
struct Order
{
    // 1 when the order ships free: a whole number, the text of one, or a boolean
    // (true 1, false 0); null or anything else fails the read.
    qint64 is_shipping_free = 0;
    std::optional<QString> seller_is; // "admin" for the shop's own orders
    std::optional<QString> order_status;

    static Order fromJson(const JsonValue &json);
};

// That the customer reviewed the line's product in this order.
struct Review
{
    qint64 id = 0;
    qint64 product_id = 0;

    // Both keys are required integers.
    static Review fromJson(const JsonValue &json);
    Json toJson() const;
};

// One photo the delivery man took as proof of delivery.
struct VerificationImages
{
    std::optional<ImageFullUrl> image_full_url;

    static VerificationImages fromJson(const JsonValue &json);
};

// One line of an order.
struct OrderDetailsModel
{
    std::optional<qint64> id; // the line's own id (refunds and downloads name it)
    std::optional<qint64> order_id;
    std::optional<qint64> product_id;
    // The file the seller uploads after the sale; none until uploaded.
    std::optional<QString> digital_file_after_sell;
    std::optional<Product> product_details;
    std::optional<qint64> qty;
    Money price; // unit price
    Money tax;   // of the whole line
    Money discount;
    std::optional<QString> delivery_status;
    std::optional<QString> created_at;
    std::optional<QString> variant;
    std::optional<qint64> refund_request;
    std::optional<Seller> seller;
    std::optional<std::vector<VerificationImages>> verification_images;
    std::optional<Order> order;
    std::optional<std::vector<DigitalVariation>> digital_variation;
    std::optional<ImageFullUrl> digital_file_after_sell_full_url; // "key" the name, "path" the address
    std::optional<Review> reviewData;
    // The line's review panel is open; never read from an answer.
    bool isReviewExpanded = false;

    static OrderDetailsModel fromJson(const JsonValue &json);

    // The product is known and is not a physical one.
    bool isNonPhysical() const;
};
