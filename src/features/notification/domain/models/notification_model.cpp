/*
 * Reads a page of notifications from JSON, from the page down to its items and their pictures and
 * seen marks. Fields the program uses are stored; the others are only checked for their type and
 * then dropped, so a check call without a result is intended.
 */
#include "features/notification/domain/models/notification_model.h"

NotificationSeenBy NotificationSeenBy::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "notification seen mark");
    checkInt(json, "id");
    requireIntOrText(json, "user_id");
    requireIntOrText(json, "notification_id");
    checkString(json, "created_at");
    // The mark has no fields to fill; returning one at all is what makes the notification count as
    // seen.
    return {};
}

NotificationItem NotificationItem::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "notification");
    NotificationItem item;
    item.id = optInt(json, "id");
    checkString(json, "sent_by");
    checkString(json, "sent_to");
    item.title = optString(json, "title");
    item.description = optString(json, "description");
    requireIntOrText(json, "notification_count");
    item.image = optString(json, "image");
    item.imageFullUrl = optRecord<ImageFullUrl>(json, "image_full_url");
    checkInt(json, "status");
    item.createdAt = optString(json, "created_at");
    checkString(json, "updated_at");
    // Left absent, this makes isSeen false.
    item.notificationSeenBy = optRecord<NotificationSeenBy>(json, "notification_seen_by");
    return item;
}

NotificationItemModel NotificationItemModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "notification page");
    NotificationItemModel page;
    page.totalSize = optInt(json, "total_size");
    checkInt(json, "limit");
    page.offset = optInt(json, "offset");
    page.newNotification = optInt(json, "new_notification");
    // Each element goes through NotificationItem::fromJson, so the checks there apply to the whole
    // list.
    page.notification = optRecords<NotificationItem>(json, "notification");
    return page;
}
