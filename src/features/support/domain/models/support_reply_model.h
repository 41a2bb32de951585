#pragma once
#include "data/model/image_full_url.h"

#include <vector>

// One message of a ticket's conversation.
struct SupportReplyModel
{
    std::optional<QString> customer_message;
    std::optional<QString> admin_message;
    std::optional<QString> created_at;
    // Absent when the answer names no pictures (not an empty list).
    std::optional<std::vector<ImageFullUrl>> attachment_full_url;
    // The text form of whatever the answer holds: 1 and "1" both give "1"; missing or
    // null gives "null".
    QString admin_id = QStringLiteral("null");

    static SupportReplyModel fromJson(const JsonValue &json);

    // The staff's answer: one from admin 1 without a customer's text, and any message
    // that carries only a staff text, whichever admin wrote it (else that text would
    // be lost under a customer's bubble with no words).
    bool isFromStaff() const;
    // What its bubble says: the staff's text for the staff's messages, else the customer's.
    std::optional<QString> shownText() const;
};
