#pragma once
#include "features/notification/domain/models/notification_model.h"
#include "features/notification/domain/services/notification_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>

class MessageSink;

// The one page of notifications the program shows (always page 1, ten of them) and
// the seen mark. Loads may overlap (a home refresh, the screen's refresh, the reload
// after a seen mark): an answer older than one already shown is dropped.
class NotificationController final : public ChangeNotifier
{
    Q_OBJECT
public:
    NotificationController(std::shared_ptr<NotificationServiceInterface> service,
                           std::shared_ptr<MessageSink> messages, QObject *parent = nullptr);

    // Absent until a page has loaded; each page that reads replaces it whole.
    std::optional<NotificationItemModel> notificationItemModel;

    QCoro::Task<void> getNotificationList();
    // Marks the notification seen; when the backend agrees, the page reloads (not
    // awaited) to bring the new marks and count. A failure is not reported.
    QCoro::Task<void> seenNotification(qint64 id);

    // The More menu's badge: the page's count of new notifications, 0 without a page.
    int newNotificationCount() const;

    // A sign-in ended: the page was the person's who left. It goes, and the loads under
    // way are outdated, so the next customer's dashboard loads the list afresh.
    void forget();

private:
    std::shared_ptr<NotificationServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    AnswerSequence m_loads;
};
