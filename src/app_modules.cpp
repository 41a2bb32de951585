/*
 * Turns one list of feature names into the program's modules and connects them to its shared
 * tables. The list macro is expanded twice, once to declare each module's function and once to
 * call it, so the declarations and the calls cannot drift apart. AppModules::all keeps the
 * resulting modules for the whole run, and wire empties the shared tables before it lets each
 * module add its part. The sign-out list lives in a function of its own, so its entries remain
 * after wire has returned.
 */
#include "app_modules.h"

#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_gallery.h"
#include "features/dashboard/domain/services/dashboard_startup.h"

// The program's features, one line each; features/<f>/<f>_module.cpp defines
// `FeatureModule <f>Module()`. A new feature is its module file and its line here.
//
// The list's order is the order of the scene table (--list-scenes) and nothing else:
// registrations are lazy, each route belongs to one module, the start-up's loads run in
// the order DashboardStartup writes out, and the sign-out's forgets each stand alone.
#define QORVEL_FEATURE_MODULES(MODULE)                                                                                 \
    MODULE(splash)                                                                                                     \
    MODULE(maintenance)                                                                                                \
    MODULE(update)                                                                                                     \
    MODULE(onboarding)                                                                                                 \
    MODULE(dashboard)                                                                                                  \
    MODULE(home)                                                                                                       \
    MODULE(product)                                                                                                    \
    MODULE(category)                                                                                                   \
    MODULE(brand)                                                                                                      \
    MODULE(deal)                                                                                                       \
    MODULE(banner)                                                                                                     \
    MODULE(shop)                                                                                                       \
    MODULE(auth)                                                                                                       \
    MODULE(profile)                                                                                                    \
    MODULE(more)                                                                                                       \
    MODULE(productDetails)                                                                                             \
    MODULE(searchProduct)                                                                                              \
    MODULE(address)                                                                                                    \
    MODULE(location)                                                                                                   \
    MODULE(wishlist)                                                                                                   \
    MODULE(restock)                                                                                                    \
    MODULE(compare)                                                                                                    \
    MODULE(review)                                                                                                     \
    MODULE(clearanceSale)                                                                                              \
    MODULE(cart)                                                                                                       \
    MODULE(shipping)                                                                                                   \
    MODULE(checkout)                                                                                                   \
    MODULE(offlinePayment)                                                                                             \
    MODULE(order)                                                                                                      \
    MODULE(orderDetails)                                                                                               \
    MODULE(reorder)                                                                                                    \
    MODULE(refund)                                                                                                     \
    MODULE(coupon)                                                                                                     \
    MODULE(installment)                                                                                                \
    MODULE(wallet)                                                                                                     \
    MODULE(loyaltyPoint)                                                                                               \
    MODULE(referAndEarn)                                                                                               \
    MODULE(notification)                                                                                               \
    MODULE(contactUs)                                                                                                  \
    MODULE(chat)                                                                                                       \
    MODULE(support)

// The ## joins the name to the suffix: MODULE(splash) becomes `FeatureModule splashModule();`. The
// name in the list must therefore match the function's spelling exactly, capitals included, as in
// productDetails.
#define QORVEL_DECLARE_MODULE(name) FeatureModule name##Module();
// These declarations stand in for a header per feature. A listed name whose function is defined
// nowhere still compiles and fails only when the program is linked.
QORVEL_FEATURE_MODULES(QORVEL_DECLARE_MODULE)
#undef QORVEL_DECLARE_MODULE

namespace {

// Returns a reference, so that clearing the list and handing it to the modules act on the same
// one.
QList<std::function<void()>> &signOutForgets()
{
    // Made on the first call and kept until the program ends, so it exists whenever it is asked
    // for, regardless of the order in which other globals are built.
    static QList<std::function<void()>> forgets;
    return forgets;
}

} // namespace

const QList<FeatureModule> &AppModules::all()
{
// Expands to `splashModule(), maintenanceModule(),` and so on. The comma after the last name is
// allowed in a braced list, so no entry needs special treatment.
#define QORVEL_LIST_MODULE(name) name##Module(),
    // The module functions run once, on the first call of all(), and from left to right, which is
    // what makes the list follow the order of the macro. Later calls, and a second wire, reuse the
    // same module objects.
    static const QList<FeatureModule> modules{QORVEL_FEATURE_MODULES(QORVEL_LIST_MODULE)};
#undef QORVEL_LIST_MODULE
    // The list is static and const, so callers may keep this reference.
    return modules;
}

// May be called again on the same table: everything is emptied first, then filled from the same
// modules, so a second call replaces the first one's entries instead of adding to them.
void AppModules::wire(RouteTable &routes)
{
    // Must come before the modules run, since the routes they add go into this table. Any route
    // the caller had put there is dropped as well.
    routes.clear();
    StartupLoaders::clear();
    // Assigning an empty value resets every language slot. This also drops what registerAppLoaders
    // has set, so between that function and this one, the call made last decides what a change of
    // language reloads.
    StartupLoaders::languageReloads() = {};
    // The list outlives each wiring; without this, a second call would leave every forget in it
    // twice.
    signOutForgets().clear();
    // One wiring is passed to all modules in turn, so they add to the same routes and the same
    // sign-out list.
    ModuleWiring wiring{routes, signOutForgets()};
    // Modules are wired in the order of the macro. One that has no wire function is skipped, as it
    // has nothing to add; it still appears in all().
    for (const FeatureModule &module : all())
        if (module.wire)
            module.wire(wiring);
    // The shared views in their states: a page of the program's own that only scenes open.
    routes.add(Scenes::galleryRoute, [] { return new WidgetGallery(); });
}
