#pragma once
#include "helper/json_document.h"

#include <QString>
#include <optional>

// The fields of a new ticket, sent as they were typed.
struct SupportTicketBody
{
    std::optional<QString> type;
    std::optional<QString> subject;
    std::optional<QString> description;
    std::optional<QString> priority;

    Json toJson() const;
};
