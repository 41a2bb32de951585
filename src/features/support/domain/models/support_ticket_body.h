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

    Json toJson() const
    {
        Json json = Json::object();
        auto put = [&json](const char *key, const std::optional<QString> &value) {
            json[key] = value ? Json(value->toStdString()) : Json(nullptr);
        };
        put("type", type);
        put("subject", subject);
        put("description", description);
        put("priority", priority);
        return json;
    }
};
