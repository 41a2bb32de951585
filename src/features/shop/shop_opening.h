#pragma once
#include "features/shop/shop_routes.h"

class RouteNavigator;
struct MostPopularStoreModel;
struct Seller;

// How a seller card or a store tile opens its shop: with the record's raw values (the
// vacation dates, status and the closing flag as they came, absent flags false), so
// the shop page decides the availability again itself; never on its more-products tab.
namespace ShopOpening {

TopSellerProductArgs argsFor(const Seller &seller);
TopSellerProductArgs argsFor(const MostPopularStoreModel &store);
void open(RouteNavigator &routes, const TopSellerProductArgs &args);

} // namespace ShopOpening
