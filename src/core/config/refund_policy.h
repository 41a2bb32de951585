#pragma once
#include "helper/json_reader.h"

// One of the shop's policy pages (refund, return, cancellation, shipping).
struct RefundPolicy
{
    std::optional<qint64> status;
    std::optional<QString> content; // HTML

    static RefundPolicy fromJson(const JsonValue &json);
};
