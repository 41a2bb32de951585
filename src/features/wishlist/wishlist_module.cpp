/*
 * Plugs the wishlist into the app: wire registers its repository, service and controller, its
 * routes, and the hooks that load the hearts at startup, reload them on a language change and
 * clear them at sign-out. The hooks look the controller up each time they run and do nothing
 * without one.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/wishlist/domain/repositories/wishlist_repository.h"
#include "features/wishlist/domain/services/wishlist_service.h"
#include "features/wishlist/wishlist_routes.h"

#include <stdexcept>

QList<Scene> wishlistScenes();

namespace {

// A signed-in customer's hearts (stage 2 starts it for a customer only).
QCoro::Task<void> wishlist()
{
    if (WishListController *wishes = runController<WishListController>())
        co_await wishes->getWishList();
}

// Reloads only when a list is already held, so a language change does not start a first load.
QCoro::Task<void> heldWishlist()
{
    WishListController *wishes = runController<WishListController>();
    if (wishes && wishes->wishList)
        co_await wishes->getWishList();
}

void wire(ModuleWiring &wiring)
{
    registerRepository<WishListRepository, WishListRepositoryInterface>(
        [] { return std::make_shared<WishListRepository>(sl.get<DioClient>()); });
    registerService<WishListService, WishlistServiceInterface, WishListRepositoryInterface>();
    sl.registerFactory<WishListController>(
        [] { return std::make_shared<WishListController>(sl.get<WishlistServiceInterface>(), sl.get<MessageSink>()); });
    // The wished products the features read are the ones the run's wishlist keeps.
    sl.registerFactory<WishedProducts>([] {
        // The products must come from the controller in the run's state, not from a fresh one made
        // by the factory above; without a context there is none to read, hence the throw.
        RootContext *context = navigatorKey.currentContext();
        if (!context)
            throw std::logic_error("the wished products are read in the run's state scope");
        return context->read<WishListController>()->sharedWishedProducts();
    });
    registerWishlistRoutes(wiring.routes);
    StartupLoaders::load(StartupLoad::wishlist) = [] { return wishlist(); };
    StartupLoaders::languageReload(LanguageReload::wishlist) = [] { return heldWishlist(); };
    // The hearts of the person who left must not show to the next one.
    wiring.signOut << [] {
        if (WishListController *wishes = runController<WishListController>())
            wishes->forget();
    };
}

} // namespace

FeatureModule wishlistModule() { return {QStringLiteral("wishlist"), &wire, &wishlistScenes}; }
