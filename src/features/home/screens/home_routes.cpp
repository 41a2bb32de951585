#include "features/home/home_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "features/home/widgets/shop_again_from_recent_store_list_widget.h"

void registerHomeRoutes(RouteTable &table)
{
    table.add(HomeRoutes::homePage, [] { return new HomePage; });
    table.add(HomeRoutes::asterTheme, [] { return new AsterThemeHomeScreen; });
    table.add(HomeRoutes::fashionTheme, [] { return new FashionThemeHomePage; });
    table.add(HomeRoutes::shopAgainFromRecentStoreList, [] { return new ShopAgainFromRecentStoreListWidget; });
}
