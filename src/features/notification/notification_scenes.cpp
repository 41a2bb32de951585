#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/notification_routes.h"
#include "features/notification/screens/notification_screen.h"
#include "features/notification/widgets/notification_dialog_widget.h"
#include "features/notification/widgets/notification_item_widget.h"
#include "helper/fire_and_forget.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

bool picturesSettled(const QList<CustomImageWidget *> &pictures)
{
    for (const CustomImageWidget *picture : pictures)
        if (picture && picture->state() == CustomImageWidget::State::loading)
            return false;
    return true;
}

// The list with its rows and their pictures in.
QCoro::Task<bool> untilRows(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> rows = [nav] {
        NotificationScreen *screen = topPageAs<NotificationScreen>(nav);
        if (!screen || screen->state() != NotificationScreen::State::list || screen->rows().isEmpty())
            return false;
        QList<CustomImageWidget *> pictures;
        for (NotificationItemWidget *row : screen->rows())
            pictures << row->picture();
        return picturesSettled(pictures);
    };
    const bool shown = co_await until(rows, 10s);
    co_return shown;
}

// Whether a home load would ask for the list now: no page held, or one without rows.
bool homeWouldLoad(const NotificationController *notifications)
{
    const auto &held = notifications->notificationItemModel;
    return !held || !held->notification || held->notification->empty();
}

// The list from the More menu's row: the page a home load brings. The scene signs the
// customer in after the start-up's load went out as a guest's (the sample shop holds
// none for a guest), so the list is asked here as the customer's next home load would.
QCoro::Task<bool> openNotifications(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, NotificationRoutes::notification, NotificationArgs{false});
    if (!opened)
        co_return false;
    NotificationController *notifications = runController<NotificationController>();
    if (notifications && homeWouldLoad(notifications))
        fireAndForget(notifications->getNotificationList(), "Scene: notifications");
    const bool shown = co_await untilRows(nav);
    co_return shown;
}

// The notification with the longest description tapped (the same one in every
// picture, whatever earlier pictures marked seen): its sheet, once its picture is in.
QCoro::Task<bool> openLongest(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    NotificationScreen *screen = topPageAs<NotificationScreen>(nav);
    if (!screen || screen->rows().isEmpty())
        co_return false;
    NotificationItemWidget *longest = screen->rows().first();
    for (NotificationItemWidget *row : screen->rows())
        if (row->item().description.value_or(QString()).size() > longest->item().description.value_or(QString()).size())
            longest = row;
    longest->open();
    const std::function<bool()> sheet = [nav] {
        auto *dialog = nav ? qobject_cast<NotificationDialogWidget *>(nav->topOverlay()) : nullptr;
        return dialog && (!dialog->picture() || picturesSettled({dialog->picture()}));
    };
    const bool shown = co_await until(sheet, 10s);
    co_return shown;
}

// Opened before any page is held (the page was forgotten, as at a sign-out): the
// placeholder, which stays until a load elsewhere brings a page.
QCoro::Task<bool> openWithoutAPage(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (NotificationController *notifications = runController<NotificationController>())
        notifications->forget();
    const bool opened = co_await openOverDashboard(nav, NotificationRoutes::notification, NotificationArgs{false});
    NotificationScreen *screen = topPageAs<NotificationScreen>(nav);
    co_return opened && screen && screen->state() == NotificationScreen::State::loading;
}

// A guest's list: the shop holds none for them.
QCoro::Task<bool> openEmpty(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, NotificationRoutes::notification, NotificationArgs{false});
    if (!opened)
        co_return false;
    NotificationController *notifications = runController<NotificationController>();
    if (notifications && !notifications->notificationItemModel)
        fireAndForget(notifications->getNotificationList(), "Scene: notifications");
    const std::function<bool()> empty = [nav] {
        NotificationScreen *screen = topPageAs<NotificationScreen>(nav);
        return screen && screen->state() == NotificationScreen::State::empty;
    };
    const bool shown = co_await until(empty, 10s);
    co_return shown;
}

} // namespace

QList<Scene> notificationScenes()
{
    return {
        // The sample customer's notifications: ten of 25, three new.
        overDashboard("notifications", {&openNotifications}, true),
        // One tapped: it opens in the sheet, its picture over its long description.
        overDashboard("notification-sheet", {&openNotifications, &openLongest}, true),
        // No page held yet: the loading placeholder.
        overDashboard("notifications-loading", {&openWithoutAPage}, true),
        // A guest's empty list.
        overDashboard("notifications-empty", {&openEmpty}),
        // Opened by a notification the program was handed: alone on the window, the
        // configuration and then the list loaded by the screen itself.
        {.name = QStringLiteral("notification-from-message"), .route = NotificationRoutes::notification,
         .args = NotificationArgs{true}, .steps = {&untilRows}, .signedIn = true},
    };
}
