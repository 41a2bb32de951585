#include "scene.h"
#include "scene_steps.h"

#include "features/wishlist/screens/wish_list_screen.h"
#include "features/wishlist/wishlist_routes.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The signed-in customer's wishlist, its rows shown.
QCoro::Task<bool> openWishlist(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, WishlistRoutes::wishList, {});
    const std::function<bool()> rows = [nav] {
        WishListScreen *screen = topPageAs<WishListScreen>(nav);
        return screen && screen->state() == WishListScreen::State::list;
    };
    if (!opened)
        co_return false;
    const bool shown = co_await until(rows, 10s);
    co_return shown;
}

} // namespace

QList<Scene> wishlistScenes()
{
    return {
        // The sample customer's wishlist (a clearance product, an undiscounted one and
        // two with discounts of their own).
        overDashboard("wishlist", {&openWishlist}, true),
    };
}
