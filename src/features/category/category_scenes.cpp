/*
 * Drives the category browser through a fixed tour on top of the dashboard. Each wait may outlive
 * the navigator or the page, so both are looked up again after it, and the scene reports false
 * when either is gone.
 */
#include "scene.h"
#include "scene_steps.h"

#include "features/category/category_routes.h"
#include "features/category/screens/category_screen.h"
#include "features/category/widgets/category_item.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// Over the dashboard, the category browser on the second category with its first
// expandable tile open.
QCoro::Task<bool> browseCategories(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    nav->pushNamed(CategoryRoutes::category);
    // Two categories are needed because the second one, at position 1, is clicked below.
    const std::function<bool()> listShows = [nav] {
        CategoryScreen *screen = topPageAs<CategoryScreen>(nav);
        return screen && screen->categoryItems().size() > 1;
    };
    const bool shown = co_await until(listShows, 10s);
    CategoryScreen *screen = topPageAs<CategoryScreen>(nav);
    if (!shown || !screen)
        co_return false;
    emit screen->categoryItems()[1]->clicked();
    // Row 0 is the "all products" line and has no body, so the search starts at 1.
    for (int row = 1; row < screen->rightRows().size(); ++row) {
        if (screen->tileBody(row)) {
            screen->setExpanded(row, true);
            break;
        }
    }
    co_return true;
}

} // namespace

QList<Scene> categoryScenes()
{
    return {
        overDashboard("categories", {&browseCategories}),
    };
}
