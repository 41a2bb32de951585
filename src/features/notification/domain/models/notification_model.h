#pragma once
#include "data/model/image_full_url.h"

#include <QString>
#include <optional>
#include <vector>

// The customer's seen mark on one notification: only its presence counts.
struct NotificationSeenBy
{
    static NotificationSeenBy fromJson(const JsonValue &json);
};

// One notification.
struct NotificationItem
{
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> description;
    // The picture's file name; the text "null" stands for no picture.
    std::optional<QString> image;
    std::optional<ImageFullUrl> imageFullUrl;
    std::optional<QString> createdAt; // ISO 8601
    std::optional<NotificationSeenBy> notificationSeenBy;

    bool isSeen() const { return notificationSeenBy.has_value(); }
    static NotificationItem fromJson(const JsonValue &json);
};

// One page of the customer's notifications.
struct NotificationItemModel
{
    std::optional<qint64> totalSize;
    std::optional<qint64> offset;
    // How many are new: the More menu's badge.
    std::optional<qint64> newNotification;
    // Absent when the answer has no list.
    std::optional<std::vector<NotificationItem>> notification;

    static NotificationItemModel fromJson(const JsonValue &json);
};
