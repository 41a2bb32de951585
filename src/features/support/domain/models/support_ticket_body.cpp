/*
 * Turns a new ticket into a JSON object with four keys; an unset field becomes null rather than
 * being left out.
 */
#include "features/support/domain/models/support_ticket_body.h"
#include "helper/json_full.h"

Json SupportTicketBody::toJson() const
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
