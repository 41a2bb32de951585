/*
 * Fills a route table in one pass: it empties the table, hands it to each feature's register
 * function in turn, and lastly adds the widget gallery's page itself. Every step writes to the
 * same table, passed by reference. The overload without a parameter does this to the table that
 * routeTable() returns.
 */
#include "app_routes.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_gallery.h"
#include "scenes.h"

#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/address/address_routes.h"
#include "features/auth/auth_routes.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/maintenance/maintenance_routes.h"
#include "features/more/more_routes.h"
#include "features/onboarding/onboarding_routes.h"
#include "features/banner/banner_routes.h"
#include "features/brand/brand_routes.h"
#include "features/category/category_routes.h"
#include "features/product/product_routes.h"
#include "features/profile/profile_routes.h"
#include "features/review/review_routes.h"
#include "features/home/home_routes.h"
#include "features/search_product/search_product_routes.h"
#include "features/product_details/product_details_routes.h"
#include "features/chat/chat_routes.h"
#include "features/checkout/checkout_routes.h"
#include "features/shop/shop_routes.h"
#include "features/deal/deal_routes.h"
#include "features/splash/splash_routes.h"
#include "features/update/update_routes.h"
#include "features/compare/compare_routes.h"
#include "features/restock/restock_routes.h"
#include "features/wishlist/wishlist_routes.h"

void registerAppRoutes(RouteTable &table)
{
    // Has to stay ahead of the registrations: any later and it would wipe routes just added. A
    // repeated run also drops whatever other code had put in the table since.
    table.clear();
    registerSplashRoutes(table);
    registerMaintenanceRoutes(table);
    registerUpdateRoutes(table);
    registerOnBoardingRoutes(table);
    registerDashboardRoutes(table);
    registerProductRoutes(table);
    registerCategoryRoutes(table);
    registerBrandRoutes(table);
    registerAuthRoutes(table);
    registerProductDetailsRoutes(table);
    registerMoreRoutes(table);
    registerProfileRoutes(table);
    registerCheckoutRoutes(table);
    registerAddressRoutes(table);
    registerReviewRoutes(table);
    registerHomeRoutes(table);
    registerSearchProductRoutes(table);
    registerShopRoutes(table);
    registerChatRoutes(table);
    registerDealRoutes(table);
    registerBannerRoutes(table);
    registerWishlistRoutes(table);
    registerCompareRoutes(table);
    registerRestockRoutes(table);
    registerClearanceSaleRoutes(table);
    // The gallery has no register function of its own, so its route is added here. The builder
    // makes a new widget without a parent on each call, so ownership falls to whoever calls it.
    table.add(Scenes::galleryRoute, [] { return new WidgetGallery(); });
}

void registerAppRoutes() { registerAppRoutes(routeTable()); }
