/*
 * Registers the cart's route with a factory that makes a new CartScreen from the route's
 * arguments.
 */
#include "features/cart/cart_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/cart/screens/cart_screen.h"

void registerCartRoutes(RouteTable &table)
{
    table.add<CartArgs>(CartRoutes::cart, [](const CartArgs &args) { return new CartScreen(args); });
}
