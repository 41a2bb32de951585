/*
 * Registers the wishlist route with a factory that builds a new screen each time it runs.
 */
#include "features/wishlist/wishlist_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/wishlist/screens/wish_list_screen.h"

void registerWishlistRoutes(RouteTable &table)
{
    table.add(WishlistRoutes::wishList, [] { return new WishListScreen; });
}
