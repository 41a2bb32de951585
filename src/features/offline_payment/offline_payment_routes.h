#pragma once
#include "common/models/placement_callback.h"
#include "helper/money.h"

#include <QString>

class RouteTable;

namespace OfflinePaymentRoutes {
// Paying by one of the shop's offline methods (a bank transfer): the checkout opens it
// when "offline" is the payment choice.
inline const QString offlinePayment = QStringLiteral("OfflinePaymentScreen");
} // namespace OfflinePaymentRoutes

// What the offline payment page is opened with: the amount shown to the shopper (the
// checkout's total payable) and what the placement's success calls (the checkout's own
// outcome: the dashboard with the result dialog).
struct OfflinePaymentArgs
{
    Money amount;
    PlacementCallback callback;
};

void registerOfflinePaymentRoutes(RouteTable &table);
