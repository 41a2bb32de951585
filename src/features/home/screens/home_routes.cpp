/*
 * Fills the route table with widget factories for the home; the three layouts receive their parent
 * at construction, so each is built in place rather than moved there later.
 */
#include "features/home/home_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "features/home/widgets/shop_again_from_recent_store_list_widget.h"

void registerHomeRoutes(RouteTable &table)
{
    // The dashboard builds its home tab in place.
    table.addParented(HomeRoutes::homePage, [](QWidget *parent) { return new HomePage(parent); });
    table.addParented(HomeRoutes::asterTheme, [](QWidget *parent) { return new AsterThemeHomeScreen(parent); });
    table.addParented(HomeRoutes::fashionTheme, [](QWidget *parent) { return new FashionThemeHomePage(parent); });
    // This factory takes no parent, so the widget starts out without one.
    table.add(HomeRoutes::shopAgainFromRecentStoreList, [] { return new ShopAgainFromRecentStoreListWidget; });
}
