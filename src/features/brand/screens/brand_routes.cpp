/*
 * Registers the all-brands page with a factory that makes a new page per call.
 */
#include "features/brand/brand_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/brand/screens/brands_view.h"

void registerBrandRoutes(RouteTable &table)
{
    table.add(BrandRoutes::brands, [] { return new BrandsView; });
}
