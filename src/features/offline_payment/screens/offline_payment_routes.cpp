#include "features/offline_payment/offline_payment_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/offline_payment/screens/offline_payment_screen.h"

void registerOfflinePaymentRoutes(RouteTable &table)
{
    table.add<OfflinePaymentArgs>(OfflinePaymentRoutes::offlinePayment,
                                  [](const OfflinePaymentArgs &args) { return new OfflinePaymentScreen(args); });
}
