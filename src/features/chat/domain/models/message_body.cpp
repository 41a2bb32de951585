/*
 * Writes a message as JSON, its text passed through JsonRead::str.
 */
#include "features/chat/domain/models/message_body.h"
#include "helper/json_full.h"

Json ChatRecords::MessageBody::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["message"] = JsonRead::str(message);
    return json;
}
