#pragma once
#include "data/model/image_full_url.h"

#include <vector>

// The writer of a review, as the product page shows it.
struct ProductReviewCustomer
{
    std::optional<qint64> id;
    std::optional<QString> f_name;
    std::optional<QString> l_name;
    std::optional<QString> phone;
    std::optional<QString> image;
    std::optional<QString> email;

    static ProductReviewCustomer fromJson(const JsonValue &json);
    Json toJson() const;
};

// One review embedded in a product's details.
struct Reviews
{
    std::optional<qint64> id;
    qint64 product_id = 0;  // required, an integer or its text
    qint64 customer_id = 0; // required, an integer or its text
    std::optional<QString> comment;
    std::optional<qint64> rating; // 1 to 5
    std::optional<qint64> status;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<ProductReviewCustomer> customer; // absent for a removed account
    std::optional<std::vector<ImageFullUrl>> attachment_images_full_url;

    static Reviews fromJson(const JsonValue &json);
    // "attachment" is written as null and "customer" only when there is one; the
    // attachment images are not written.
    Json toJson() const;
};
