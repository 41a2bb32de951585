/*
 * Turns a push message into the page it should open, in two steps. `of` compares the message's
 * type text and fills a plain record with a route name and the values that screen takes. When an
 * id is missing or the type is unknown, it falls back to a list screen. `createPage` then chooses
 * the argument type by route name, has the route table build the page, and copies the record onto
 * it as properties.
 */
#include "push_notification/notification_destination.h"
#include "common/basewidget/start_routes.h"
#include "features/chat/chat_routes.h"
#include "features/installment/installment_routes.h"
#include "features/notification/notification_routes.h"
#include "features/order/order_routes.h"
#include "features/product_details/product_details_routes.h"
#include "features/wallet/wallet_routes.h"
#include <QVariant>

namespace {

NotificationDestination notificationList(bool fromNotification)
{
    NotificationDestination d;
    d.screen = NotificationRoutes::notification;
    // Opened from a message, the list reloads the configuration before itself.
    d.fromNotification = fromNotification;
    return d;
}

// The text must be a whole decimal number once trimmed: " 42 " gives 42, while "42a", an empty
// text or a number too large for 64 bits gives none.
std::optional<qint64> decimalId(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 id = text->trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

std::optional<NotificationDestination> NotificationDestination::of(const std::optional<NotificationBody> &body)
{
    if (!body)
        return std::nullopt;
    // A message without a type matches no branch below and ends at the last return, the
    // notification list.
    const QString type = body->type.value_or(QString());
    NotificationDestination d;
    if (type == QLatin1String("installment_due")) {
        if (!body->installmentId) {
            d.screen = QStringLiteral("InstallmentListScreen");
            return d;
        }
        d.screen = QStringLiteral("InstallmentDetailsScreen");
        d.id = body->installmentId;
        d.fromNotification = true;
        return d;
    }
    if (type == QLatin1String("order")) {
        // An order message without an order cannot open an order: the list shows it.
        if (!body->notifiedOrderId)
            return notificationList(true);
        d.screen = QStringLiteral("OrderDetailsScreen");
        d.id = body->notifiedOrderId;
        return d;
    }
    if (type == QLatin1String("wallet")) {
        d.screen = WalletRoutes::wallet;
        d.isBackButtonExist = true;
        return d;
    }
    if (type == QLatin1String("chatting")) {
        d.screen = ChatRoutes::inbox;
        d.isBackButtonExist = true;
        d.fromNotification = true;
        // An absent key compares unequal to the text, so it selects index 1, the sellers.
        d.initIndex = body->messageKey == QStringLiteral("message_from_delivery_man") ? 0 : 1;
        return d;
    }
    if (type == QLatin1String("product_restock_update")) {
        if (const std::optional<qint64> productId = decimalId(body->productId)) {
            d.screen = QStringLiteral("ProductDetails");
            d.id = productId;
            d.slug = body->slug.value_or(QString());
            d.fromNotification = true;
            return d;
        }
        return notificationList(true);
    }
    if (type == QLatin1String("notification"))
        return notificationList(false);
    return notificationList(true);
}

QWidget *NotificationDestination::createPage(QWidget *parent) const
{
    // Each screen takes its own arguments; the instalment list takes none.
    RouteArgs args;
    // The names written out in `of`, such as "OrderDetailsScreen", must equal the route constants
    // tested here; otherwise the page would be created with empty arguments.
    if (screen == ProductDetailsRoutes::productDetails)
        args = RouteArgs(ProductDetailsArgs{id.value_or(0), slug, fromNotification});
    else if (screen == NotificationRoutes::notification)
        args = RouteArgs(NotificationArgs{fromNotification});
    else if (screen == InstallmentRoutes::details)
        args = RouteArgs(InstallmentDetailsArgs{id.value_or(0), fromNotification});
    else if (screen == ChatRoutes::inbox)
        args = RouteArgs(InboxArgs{isBackButtonExist, fromNotification, initIndex});
    else if (screen == OrderRoutes::orderDetails)
        args = RouteArgs(OrderDetailsArgs{id.value_or(0), fromNotification, std::nullopt, fromTrack});
    else if (screen == WalletRoutes::wallet)
        args = RouteArgs(WalletArgs{isBackButtonExist});
    QWidget *page = routeTable().create(screen, args);
    // Qt hides a widget when setParent gives it a parent, so the caller has to show the page.
    if (parent)
        page->setParent(parent);
    // The property is left unset without an id, so a reader can tell "none" from 0, whereas the
    // route arguments above turn a missing id into 0.
    if (id)
        page->setProperty("id", *id);
    page->setProperty("slug", slug);
    page->setProperty("fromNotification", fromNotification);
    page->setProperty("fromTrack", fromTrack);
    page->setProperty("isBackButtonExist", isBackButtonExist);
    page->setProperty("initIndex", initIndex);
    return page;
}
