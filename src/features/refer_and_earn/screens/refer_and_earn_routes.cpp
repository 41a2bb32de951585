/*
 * Registers the refer-and-earn route with a builder that makes a new ReferAndEarnScreen at each
 * call.
 */
#include "features/refer_and_earn/refer_and_earn_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/refer_and_earn/screens/refer_and_earn_screen.h"

void registerReferAndEarnRoutes(RouteTable &table)
{
    table.add(ReferAndEarnRoutes::referAndEarn, [] { return new ReferAndEarnScreen; });
}
