#pragma once
#include "features/home/domain/services/home_load.h"

// The rows the three home layouts' loads are made of, over the loads the home module
// gathered (HomeSources): each row asks for its feature when the walk reaches it; a row
// whose feature is not in the program never runs.
namespace HomeLoadRows {

using Condition = std::function<bool()>;

HomeLoadRow categories(bool reload, Condition when = {});
HomeLoadRow banners(Condition when = {});
HomeLoadRow latestProducts(bool reload, Condition when = {});
HomeLoadRow featuredProducts(bool reload, Condition when = {});
HomeLoadRow topSellers();
HomeLoadRow allSellers();
HomeLoadRow moreStores();
HomeLoadRow addresses(Condition when);
HomeLoadRow cart();
HomeLoadRow homeCategoryProducts(bool reload);
HomeLoadRow brands(bool reload);
HomeLoadRow featuredDeals();
HomeLoadRow lProducts(bool reload);
HomeLoadRow recommendedProduct();
HomeLoadRow clearanceProducts();
HomeLoadRow findWhatYouNeed();
HomeLoadRow justForYou();
HomeLoadRow mostDemanded();
HomeLoadRow mostSearching();
// Only without a page, with an absent or empty list, or on a reload.
HomeLoadRow notifications(bool reload);
HomeLoadRow profile(Condition when);
HomeLoadRow shopAgain(Condition when);
// The first page of delivered orders as the order-again page.
HomeLoadRow orderAgain(Condition when);

// The tests the rows share.
bool loggedIn();
// Not loaded yet: signed in (as tested by the caller) and no profile held.
bool profileMissing(bool signedIn);
// True when the first four lists were already started by the dashboard's first batch.
Condition unless(bool firstScreenStarted);
// The address book holds addresses.
bool addressesHeld();
// A page of delivered orders with orders in it is held.
bool reorderHeld();

} // namespace HomeLoadRows
