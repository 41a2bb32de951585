/*
 * Turns the home module's gathered loads into rows, each made of a name, a condition and a start
 * action. The public row functions go through rowOf, differing in the load they point at, the
 * reload value they pass on and the extra condition they add. Making a row loads nothing: the
 * loads are looked up when its condition or start is called. The remaining functions answer
 * whether data is already held or a customer is signed in, for use in such conditions.
 */
#include "features/home/screens/home_load_rows.h"

#include "app_context.h"
#include "core/session/session.h"
#include "features/home/domain/services/home_sources.h"

namespace HomeLoadRows {

namespace {

const HomeSources::Loads &loads() { return HomeSources::ofRun().loads; }

// A load whose `present` test was not set counts as absent.
bool present(const HomeSources::Load &load) { return load.present && load.present(); }

// A row of another feature's load: never run without that feature; it starts with
// `reload` as the row was made with.
HomeLoadRow rowOf(const char *name, HomeSources::Load HomeSources::Loads::*load, bool reload = false,
                  Condition when = {})
{
    HomeLoadRow row;
    row.name = QString::fromLatin1(name);
    // The feature is tested first, so `when` is not called for an absent one. An empty `when` adds
    // no limit.
    row.condition = [load, when] { return present(loads().*load) && (!when || when()); };
    // Start does not test for the feature again, so the condition has to be checked before it.
    // `load` is a pointer to member, resolved against the loads at call time.
    row.start = [load, reload] { return (loads().*load).start(reload); };
    return row;
}

} // namespace

// Without a session controller the customer counts as a guest.
bool loggedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

// False for a guest and when the profile feature is absent. If the feature is there but its
// `profileHeld` test is not set, a signed-in customer's profile counts as missing.
bool profileMissing(bool signedIn)
{
    const HomeSources::Loads &held = loads();
    return signedIn && present(held.profile) && !(held.profileHeld && held.profileHeld());
}

// The flag is captured by value: unless(true) gives a condition that stays false, so its row is
// skipped.
Condition unless(bool firstScreenStarted)
{
    return [firstScreenStarted] { return !firstScreenStarted; };
}

HomeLoadRow categories(bool reload, Condition when)
{
    return rowOf("getCategoryList", &HomeSources::Loads::categories, reload, when);
}

HomeLoadRow banners(Condition when)
{
    return rowOf("getBannerList", &HomeSources::Loads::banners, false, when);
}

HomeLoadRow latestProducts(bool reload, Condition when)
{
    return rowOf("getLatestProductList", &HomeSources::Loads::latestProducts, reload, when);
}

HomeLoadRow featuredProducts(bool reload, Condition when)
{
    return rowOf("getFeaturedProductList", &HomeSources::Loads::featuredProducts, reload, when);
}

HomeLoadRow topSellers()
{
    return rowOf("getTopSellerList", &HomeSources::Loads::topSellers);
}

HomeLoadRow allSellers()
{
    return rowOf("getAllSellerList", &HomeSources::Loads::allSellers);
}

HomeLoadRow moreStores()
{
    return rowOf("getMoreStore", &HomeSources::Loads::moreStores);
}

HomeLoadRow addresses(Condition when)
{
    return rowOf("getAddressList", &HomeSources::Loads::addresses, false, when);
}

HomeLoadRow cart()
{
    return rowOf("getCartData", &HomeSources::Loads::cart);
}

HomeLoadRow homeCategoryProducts(bool reload)
{
    return rowOf("getHomeCategoryProductList", &HomeSources::Loads::homeCategoryProducts, reload);
}

HomeLoadRow brands(bool reload)
{
    return rowOf("getBrandList", &HomeSources::Loads::brands, reload);
}

HomeLoadRow featuredDeals()
{
    return rowOf("getFeaturedDealList", &HomeSources::Loads::featuredDeals);
}

HomeLoadRow lProducts(bool reload)
{
    return rowOf("getLProductList", &HomeSources::Loads::lProducts, reload);
}

HomeLoadRow recommendedProduct()
{
    return rowOf("getRecommendedProduct", &HomeSources::Loads::recommendedProduct);
}

HomeLoadRow clearanceProducts()
{
    return rowOf("getClearanceAllProductList", &HomeSources::Loads::clearanceProducts);
}

HomeLoadRow findWhatYouNeed()
{
    return rowOf("findWhatYouNeed", &HomeSources::Loads::findWhatYouNeed);
}

HomeLoadRow justForYou()
{
    return rowOf("getJustForYouProduct", &HomeSources::Loads::justForYou);
}

HomeLoadRow mostDemanded()
{
    return rowOf("getMostDemandedProduct", &HomeSources::Loads::mostDemanded);
}

HomeLoadRow mostSearching()
{
    return rowOf("getMostSearchingProduct", &HomeSources::Loads::mostSearching);
}

HomeLoadRow notifications(bool reload)
{
    // Here `reload` only decides whether the row runs; the load itself is started with false
    // either way. With `reload` false, the held list is tested when the condition is called, not
    // when the row is made.
    return rowOf("getNotificationList", &HomeSources::Loads::notifications, false, [reload] {
        const HomeSources::Loads &held = loads();
        return reload || !(held.notificationsHeld && held.notificationsHeld());
    });
}

HomeLoadRow profile(Condition when)
{
    return rowOf("getUserInfo", &HomeSources::Loads::profile, false, when);
}

HomeLoadRow shopAgain(Condition when)
{
    return rowOf("getShopAgainFromRecentStore", &HomeSources::Loads::shopAgain, false, when);
}

HomeLoadRow orderAgain(Condition when)
{
    return rowOf("getOrderList", &HomeSources::Loads::orderAgain, false, when);
}

// An unset test reads as no addresses held.
bool addressesHeld()
{
    const HomeSources::Loads &held = loads();
    return held.addressesHeld && held.addressesHeld();
}

// As with the addresses, false can also mean that the test was not set.
bool reorderHeld()
{
    const HomeSources::Loads &held = loads();
    return held.reorderHeld && held.reorderHeld();
}

} // namespace HomeLoadRows
