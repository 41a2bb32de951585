#pragma once
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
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

// What other features read of the run's orders and ask of them, done by the order
// feature. Without orders in the run: the first tab, nothing under way, nothing sent.
namespace OrderFeature {
// The run's orders; it tells every change of the list, its tab and a cancellation.
ChangeNotifier *run();
// The order list's tab shown (1: delivered orders).
int orderTypeIndex();
// A cancellation is on its way.
bool isCancelling();
// Cancels the order, one at a time (false at once while another runs); once the shop
// takes it, the list's first page of the tab shown is asked again and the answer is true.
QCoro::Task<bool> cancelOrder(qint64 orderId);
} // namespace OrderFeature
