/*
 * Reads one message of a conversation, checking even the keys it does not keep, and decides from
 * its texts and admin id whose bubble it belongs in.
 */
#include "features/support/domain/models/support_reply_model.h"

SupportReplyModel SupportReplyModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "support reply");
    SupportReplyModel reply;
    // Read for the check alone; the id is not stored.
    JsonRead::optInt(json, "id");
    reply.customer_message = JsonRead::optString(json, "customer_message");
    reply.admin_message = JsonRead::optString(json, "admin_message");
    // Not kept, but a value of another kind than the backend's own fails the answer.
    const JsonValue attachment = json["attachment"];
    if (attachment && !attachment.isNull() && !attachment.isString())
        JsonRead::optStringList(json, "attachment");
    reply.created_at = JsonRead::optString(json, "created_at");
    JsonRead::optString(json, "updated_at");
    reply.attachment_full_url = JsonRead::optRecords<ImageFullUrl>(json, "attachment_full_url");
    reply.admin_id = JsonRead::optScalarText(json, "admin_id").value_or(QStringLiteral("null"));
    return reply;
}

bool SupportReplyModel::isFromStaff() const
{
    // A customer's text decides first, even beside admin id "1" or a staff text. An empty string
    // still counts as a text; only an absent one passes on.
    if (customer_message)
        return false;
    return admin_id == QLatin1String("1") || admin_message.has_value();
}

std::optional<QString> SupportReplyModel::shownText() const
{
    return isFromStaff() ? admin_message : customer_message;
}
