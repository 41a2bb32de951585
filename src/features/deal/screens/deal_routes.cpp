/*
 * Maps the two deal route names to builders that make a new screen without a parent on each call.
 */
#include "features/deal/deal_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/deal/screens/featured_deal_screen_view.h"
#include "features/deal/screens/flash_deal_screen_view.h"

void registerDealRoutes(RouteTable &table)
{
    table.add(DealRoutes::flashDeal, [] { return new FlashDealScreenView; });
    table.add(DealRoutes::featuredDeal, [] { return new FeaturedDealScreenView; });
}
