#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

class RouteTable;

namespace OrderRoutes {
inline const QString order = QStringLiteral("OrderScreen");
inline const QString orderDetails = QStringLiteral("OrderDetailsScreen");
inline const QString trackingResult = QStringLiteral("TrackingResultScreen");
} // namespace OrderRoutes

// The order history. The dashboard's tab is built without arguments (no back button);
// opened as a page of its own it always has one.
struct OrderArgs
{
    bool isBackButtonExist = false;
};

// One order's page: the order list's cards open it with the order's id, both flags off
// and no phone; the guest tracking form gives the phone it was typed with.
struct OrderDetailsArgs
{
    qint64 orderId = 0;
    bool fromNotification = false;
    std::optional<QString> phone;
    bool fromTrack = false;
};

// The tracking timeline of one order, its id as text.
struct TrackingArgs
{
    QString orderId;
};

void registerOrderRoutes(RouteTable &table);
