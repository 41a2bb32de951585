#pragma once
#include "data/model/image_full_url.h"
#include "helper/json_reader.h"
#include "helper/money.h"

#include <QStringList>
#include <optional>
#include <vector>

// One change of a refund request's status, as its log lists it.
struct RefundStatus
{
    std::optional<qint64> id;
    std::optional<qint64> refund_request_id;
    std::optional<QString> change_by; // who changed it ("admin", "seller"...)
    // An integer, or a text holding one ("7").
    std::optional<qint64> change_by_id;
    std::optional<QString> status;
    std::optional<QString> message; // the note given with the change
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    static RefundStatus fromJson(const JsonValue &json);
    Json toJson() const;
};

// One refund request as the backend keeps it.
struct RefundRequest
{
    std::optional<qint64> id;
    std::optional<qint64> order_details_id;
    std::optional<qint64> customer_id;
    std::optional<QString> status;
    Money amount; // required
    std::optional<qint64> product_id;
    std::optional<qint64> order_id;
    std::optional<QString> refund_reason;
    // The stored file names of the uploaded pictures, one per element of the answer's
    // list ("" for an element without one); none when the answer has no list.
    std::optional<QStringList> images;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<QString> approved_note;
    std::optional<QString> rejected_note;
    std::optional<QString> payment_info;
    std::optional<QString> change_by;
    // The same pictures as full references, index for index with `images`.
    std::optional<std::vector<ImageFullUrl>> images_full_url;
    // The log of status changes, oldest first.
    std::optional<std::vector<RefundStatus>> refund_status;

    static RefundRequest fromJson(const JsonValue &json);
    // Neither the full references nor the log.
    Json toJson() const;
};

// The refund of one order line: the quote's amounts and the requests made for it.
struct RefundResultModel
{
    Money product_price;
    std::optional<qint64> quntity;
    Money product_total_discount;
    Money product_total_tax;
    Money subtotal;
    Money coupon_discount;
    Money refund_amount;
    // None when the answer has no list (which is not an empty one).
    std::optional<std::vector<RefundRequest>> refund_request;

    // The request the pages show: the first one; none without any.
    const RefundRequest *firstRequest() const
    {
        return refund_request && !refund_request->empty() ? &refund_request->front() : nullptr;
    }

    static RefundResultModel fromJson(const JsonValue &json);
    // "refund_request" only when there is a list.
    Json toJson() const;
};
