#include "features/product_details/product_details_routes.h"

#include "common/basewidget/placeholder_screens.h"
#include "common/basewidget/start_routes.h"

void registerProductDetailsRoutes(RouteTable &table)
{
    // The product page is still its placeholder, whatever it is opened with (cards
    // give ProductDetailsArgs, notifications their destination); the route already
    // enters the way product pages do.
    table.add(ProductDetailsRoutes::productDetails,
              [] { return PlaceholderScreens::create(ProductDetailsRoutes::productDetails); }, Transition::product);
}
