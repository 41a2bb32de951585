/*
 * Turns a seller or a store record into the arguments of the shop page and pushes that page's
 * route with them. A caller builds the arguments with one of the argsFor overloads, then hands
 * them to open, which passes them on unchanged. Both overloads fill the same fields, so a field
 * added to one belongs in the other too.
 */
#include "features/shop/shop_opening.h"

#include "common/basewidget/route_navigator.h"
#include "common/models/most_popular_store_model.h"
#include "common/models/seller.h"

namespace {

// A missing picture and a picture without a path both come out as none.
template<typename Picture>
std::optional<QString> pathOf(const std::optional<Picture> &picture)
{
    return picture ? picture->path : std::nullopt;
}

} // namespace

TopSellerProductArgs ShopOpening::argsFor(const Seller &seller)
{
    TopSellerProductArgs args;
    args.sellerId = seller.id.value_or(0);
    args.fromMore = false;
    // A seller without a shop record opens with its id alone.
    if (!seller.shop)
        return args;
    const Shop &shop = *seller.shop;
    args.temporaryClose = shop.temporaryClose.value_or(false);
    args.vacationStatus = shop.vacationStatus.value_or(false);
    args.vacationEndDate = shop.vacationEndDate;
    args.vacationStartDate = shop.vacationStartDate;
    args.name = shop.name;
    args.banner = pathOf(shop.bannerFullUrl);
    args.image = pathOf(shop.imageFullUrl);
    return args;
}

// The store record carries the flags, dates and pictures itself, with no shop record in between,
// so nothing returns early here.
TopSellerProductArgs ShopOpening::argsFor(const MostPopularStoreModel &store)
{
    TopSellerProductArgs args;
    args.sellerId = store.id.value_or(0);
    args.fromMore = false;
    args.temporaryClose = store.temporaryClose.value_or(false);
    args.vacationStatus = store.vacationStatus.value_or(false);
    args.vacationEndDate = store.vacationEndDate;
    args.vacationStartDate = store.vacationStartDate;
    args.name = store.name;
    args.banner = pathOf(store.bannerFullUrl);
    args.image = pathOf(store.imageFullUrl);
    return args;
}

void ShopOpening::open(RouteNavigator &routes, const TopSellerProductArgs &args)
{
    routes.pushNamed(ShopRoutes::topSellerProduct, args);
}
