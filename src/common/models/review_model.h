#pragma once
#include "data/model/image_full_url.h"

#include <vector>

// The writer of a review in a product's review list.
struct Customer
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> f_name;
    std::optional<QString> l_name;
    std::optional<QString> phone;
    std::optional<QString> image;
    std::optional<QString> email;
    std::optional<QString> email_verified_at;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<QString> street_address;
    std::optional<QString> country;
    std::optional<QString> city;
    std::optional<QString> zip;
    std::optional<QString> house_no;
    std::optional<QString> apartment_no;
    std::optional<ImageFullUrl> image_full_url;

    static Customer fromJson(const JsonValue &json);
};

// The seller's answer to one review.
struct Reply
{
    std::optional<qint64> id;
    std::optional<qint64> review_id;
    std::optional<qint64> added_by_id;
    std::optional<QString> added_by;
    std::optional<QString> reply_text;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    static Reply fromJson(const JsonValue &json);
};

// One review of a product, with its writer and the seller's answer.
struct ReviewModel
{
    std::optional<qint64> id;
    qint64 product_id = 0;  // required, an integer or its text
    qint64 customer_id = 0; // required, an integer or its text
    std::optional<QString> comment;
    std::optional<qint64> rating;
    std::optional<qint64> status;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<Customer> customer;
    std::optional<Reply> reply;
    // Absent when the backend sent none; an empty list when it sent [].
    std::optional<std::vector<ImageFullUrl>> attachment_full_url;

    static ReviewModel fromJson(const JsonValue &json);
};

// The review form as it is sent; every field goes out as text.
struct ReviewBody
{
    std::optional<QString> id; // the existing review's id, empty for a new review
    std::optional<QString> order_id;
    std::optional<QString> product_id;
    std::optional<QString> comment;
    std::optional<QString> rating;
};
