#include "scene.h"
#include "scene_steps.h"

#include "features/coupon/coupon_routes.h"
#include "features/coupon/screens/coupon_list_screen.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The coupon page over the dashboard, once the shop's coupons are in.
QCoro::Task<bool> openCoupons(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, CouponRoutes::couponList, {});
    if (!opened)
        co_return false;
    const std::function<bool()> listed = [nav] {
        CouponList *screen = topPageAs<CouponList>(nav);
        return screen && screen->state() == CouponList::State::list;
    };
    const bool shown = co_await until(listed, 10s);
    co_return shown;
}

} // namespace

QList<Scene> couponScenes()
{
    return {
        // The sample customer's coupons: free delivery, percentages and amounts, the
        // shop's own and a seller's.
        overDashboard("coupons", {&openCoupons}, true),
    };
}
