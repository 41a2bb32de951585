/*
 * Loads the page of notifications, sends seen marks and tells listeners when either is done. Every
 * load takes a ticket from m_loads before it waits, and the ticket decides afterwards whether its
 * answer may still replace the page. A seen mark does not edit the page itself but starts another
 * load.
 */
#include "features/notification/controllers/notification_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <limits>

NotificationController::NotificationController(std::shared_ptr<NotificationServiceInterface> service,
                                               std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

QCoro::Task<void> NotificationController::getNotificationList()
{
    // The controller may be destroyed while the request is under way, so no member is touched
    // after the wait until this is checked.
    QPointer<NotificationController> self(this);
    const quint64 ticket = m_loads.start();
    ApiResponse response = co_await m_service->getList(1);
    if (!self)
        co_return;
    if (response.isOk()) {
        std::optional<NotificationItemModel> page = readRecord<NotificationItemModel>(response.body());
        if (!page) {
            qDebug() << "Notifications: the page does not read; the shown page stays";
            co_return;
        }
        // If load A starts before load B and B's page is adopted first, A's ticket is outdated and
        // its page is dropped without notifying.
        if (m_loads.isOutdated(ticket)) {
            qDebug() << "Notifications: a page older than the one shown came late; dropped";
            co_return;
        }
        notificationItemModel = std::move(page);
        // Recorded together with the new page, so that answers to earlier loads count as outdated
        // from here on.
        m_loads.adopted(ticket);
    } else if (m_messages && !m_loads.isOutdated(ticket)) {
        // A failure of a load overtaken, or asked before a change of session, says nothing.
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

QCoro::Task<void> NotificationController::seenNotification(qint64 id)
{
    QPointer<NotificationController> self(this);
    ApiResponse response = co_await m_service->seenNotification(id);
    if (!self)
        co_return;
    if (response.isOk())
        fireAndForget(getNotificationList(), "Notifications reload");
    notifyListeners();
}

int NotificationController::newNotificationCount() const
{
    if (!notificationItemModel || !notificationItemModel->newNotification)
        return 0;
    // The backend's 64-bit number is brought into int range before the cast: -3 gives 0, and
    // 3000000000 gives 2147483647.
    return int(std::clamp<qint64>(*notificationItemModel->newNotification, 0, std::numeric_limits<int>::max()));
}

void NotificationController::forget()
{
    notificationItemModel.reset();
    // Without this, an answer still on its way could put the former customer's page back.
    m_loads.outdateAll();
    notifyListeners();
}

#include "moc_notification_controller.cpp"
