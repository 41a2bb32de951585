/*
 * Ties the two instalment route names to functions that each build a new screen, the details one
 * from the typed arguments passed with the route.
 */
#include "features/installment/installment_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/installment/screens/installment_details_screen.h"
#include "features/installment/screens/installment_list_screen.h"

void registerInstallmentRoutes(RouteTable &table)
{
    table.add(InstallmentRoutes::list, [] { return new InstallmentListScreen; });
    table.add<InstallmentDetailsArgs>(InstallmentRoutes::details,
                                      [](const InstallmentDetailsArgs &args) { return new InstallmentDetailsScreen(args); });
}
