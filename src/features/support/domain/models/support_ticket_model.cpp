/*
 * Converts a ticket from JSON and back. Reading refuses anything but an object and leaves missing
 * or null keys as empty optionals; writing turns those into null, so a key that was missing comes
 * back as an explicit null.
 */
#include "features/support/domain/models/support_ticket_model.h"
#include "helper/json_full.h"

SupportTicketModel SupportTicketModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "support ticket");
    SupportTicketModel ticket;
    ticket.id = JsonRead::optInt(json, "id");
    ticket.customer_id = JsonRead::optInt(json, "customer_id");
    ticket.subject = JsonRead::optString(json, "subject");
    ticket.type = JsonRead::optString(json, "type");
    ticket.priority = JsonRead::optString(json, "priority");
    ticket.description = JsonRead::optString(json, "description");
    ticket.reply = JsonRead::optString(json, "reply");
    ticket.status = JsonRead::optString(json, "status");
    ticket.created_at = JsonRead::optString(json, "created_at");
    ticket.updated_at = JsonRead::optString(json, "updated_at");
    return ticket;
}

namespace {

// Serves both field types of the ticket, the numbers and the texts.
template<typename T>
Json orNull(const std::optional<T> &value)
{
    if (!value)
        return nullptr;
    // Has to be decided at compile time: the branch not taken is discarded, so toStdString() is
    // never compiled for a number. An id of 7 is written as 7, without quotes.
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

} // namespace

Json SupportTicketModel::toJson() const
{
    Json json = Json::object();
    json["id"] = orNull(id);
    json["customer_id"] = orNull(customer_id);
    json["subject"] = orNull(subject);
    json["type"] = orNull(type);
    json["priority"] = orNull(priority);
    json["description"] = orNull(description);
    json["reply"] = orNull(reply);
    json["status"] = orNull(status);
    json["created_at"] = orNull(created_at);
    json["updated_at"] = orNull(updated_at);
    return json;
}
