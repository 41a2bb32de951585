#include "features/home/home_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/home/screens/interim_home_page.h"
#include "features/home/widgets/shop_again_from_recent_store_list_widget.h"

void registerHomeRoutes(RouteTable &table)
{
    // One page for the three layouts until they are built.
    for (const QString &route : {HomeRoutes::homePage, HomeRoutes::asterTheme, HomeRoutes::fashionTheme})
        table.add(route, [] { return new InterimHomePage; });
    table.add(HomeRoutes::shopAgainFromRecentStoreList, [] { return new ShopAgainFromRecentStoreListWidget; });
}
