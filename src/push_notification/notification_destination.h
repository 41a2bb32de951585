#pragma once
#include "push_notification/notification_body.h"
#include <QWidget>

// The screen a notification sends a signed-in customer to, with what it opens on.
struct NotificationDestination
{
    QString screen; // the screen's route name, e.g. "OrderDetailsScreen"
    std::optional<qint64> id; // order, instalment or product id
    QString slug;
    bool fromNotification = false;
    bool fromTrack = false;
    bool isBackButtonExist = false;
    int initIndex = 0; // InboxScreen: 0 delivery men, 1 sellers

    bool operator==(const NotificationDestination &) const = default;

    // Where `body` points; none without a body.
    static std::optional<NotificationDestination> of(const std::optional<NotificationBody> &body);
    // The page to open: the route `screen` with this destination as its arguments. Its
    // properties carry the values above.
    QWidget *createPage(QWidget *parent = nullptr) const;
};
