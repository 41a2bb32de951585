#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/compare/compare_routes.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/compare/screens/compare_product_screen.h"
#include "features/compare/widgets/compare_card.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The compare table with its three slots filled: the customer's two products and a
// pair of sneakers added as the search sheet would.
QCoro::Task<bool> compareThreeProducts(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, CompareRoutes::compareProduct, {});
    QPointer<CompareController> compare(runController<CompareController>());
    const std::function<bool()> loaded = [compare] {
        return compare && compare->compareModel && !compare->attributeList.empty();
    };
    if (!opened)
        co_return false;
    const bool ready = co_await until(loaded, 10s);
    if (!ready || !compare)
        co_return false;
    constexpr qint64 kSneakers = 118;
    if (compare->compareIds.size() < 3 && !compare->compareIds.contains(kSneakers))
        co_await compare->addCompareList(kSneakers);
    const std::function<bool()> filled = [compare, nav] {
        CompareProductScreen *screen = topPageAs<CompareProductScreen>(nav);
        return compare && compare->compareIds.size() >= 3 && screen && screen->cards().size() == 3
               && screen->cards().at(2)->product().has_value();
    };
    const bool shown = co_await until(filled, 10s);
    co_return shown;
}

} // namespace

QList<Scene> compareScenes()
{
    // The sample shop runs with another theme than "default", which offers the compare list.
    Scene compare = overDashboard("compare", {&compareThreeProducts}, true);
    compare.shopOptions = QStringList{QStringLiteral("--theme"), QStringLiteral("theme_aster")};
    return {compare};
}
