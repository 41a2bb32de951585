#pragma once
#include "helper/json_reader.h"

// One ticket of the signed-in customer, as the ticket list answers it. Every key may
// be missing or null; a value of another type than its own fails the reading.
struct SupportTicketModel
{
    std::optional<qint64> id;
    std::optional<qint64> customer_id;
    std::optional<QString> subject;
    std::optional<QString> type;
    std::optional<QString> priority;
    std::optional<QString> description;
    std::optional<QString> reply;
    std::optional<QString> status;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    static SupportTicketModel fromJson(const JsonValue &json);
    // The same ten keys in the same order, empty fields as null.
    Json toJson() const;
};
