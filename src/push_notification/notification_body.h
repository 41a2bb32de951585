#pragma once
#include <QString>
#include <optional>

// The push message that opened the program. The desktop program receives no push
// messages, so the app root always hands the splash none; the record keeps the start-up
// in the same shape as where messages exist.
struct NotificationBody
{
    std::optional<qint64> notifiedOrderId;
    // "order", "wallet", "chatting", "product_restock_update", "installment_due",
    // "notification" or another kind.
    std::optional<QString> type;
    // "message_from_delivery_man" for a chat message from a delivery man.
    std::optional<QString> messageKey;
    std::optional<QString> productId; // decimal text
    std::optional<QString> slug;
    std::optional<qint64> installmentId;
};
