#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/plain_scroll_area.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/screens/clearance_sale_all_product_screen.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_shop_list_widget.h"
#include "features/clearance_sale/widgets/clearance_search_bar_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/paged_product_grid.h"
#include "features/shop/controllers/shop_controller.h"

#include <QVBoxLayout>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The clearance products of all shops, the first page shown.
QCoro::Task<bool> waitForClearanceProducts(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> shown = [nav] {
        auto *screen = topPageAs<ClearanceSaleAllProductScreen>(nav);
        const auto *grid = screen ? qobject_cast<PagedProductGrid *>(screen->grid()) : nullptr;
        return grid && grid->shownView() == static_cast<QWidget *>(grid->scrollArea());
    };
    const bool ready = co_await until(shown, 10s);
    co_return ready;
}

// The clearance filter sheet over the clearance products.
QCoro::Task<bool> openClearanceFilter(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *screen = topPageAs<ClearanceSaleAllProductScreen>(nav);
    if (!screen)
        co_return false;
    screen->searchBar()->openFilter();
    const std::function<bool()> sheetShows = [nav] { return nav && nav->hasOverlay(); };
    const bool shown = co_await until(sheetShows, 5s);
    co_return shown;
}

// A shop's clearance page as its shop page would open it: the shop's name and its
// clearance list loaded first.
QCoro::Task<bool> openShopClearance(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ShopController> shop(runController<ShopController>());
    if (!shop)
        co_return false;
    const QString sellerId = QStringLiteral("1");
    co_await shop->getSellerInfo(sellerId);
    if (!shop || !nav)
        co_return false;
    if (shop->sellerInfoModel && shop->sellerInfoModel->seller && shop->sellerInfoModel->seller->shop)
        shop->shopName = shop->sellerInfoModel->seller->shop->name;
    co_await shop->getClearanceShopProductList(QStringLiteral("1"), sellerId);
    if (!nav)
        co_return false;
    const bool opened = co_await openOverDashboard(nav, ClearanceSaleRoutes::shopProducts, ClearanceSaleShopArgs{sellerId});
    co_return opened;
}

// The two clearance sections (the home's and a shop's) on a page of their own.
QCoro::Task<bool> showClearanceSections(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ShopController> shop(runController<ShopController>());
    QPointer<ProductController> products(runController<ProductController>());
    if (!shop || !products)
        co_return false;
    co_await products->getClearanceAllProductList();
    if (!shop || !nav)
        co_return false;
    co_await shop->getClearanceShopProductList(QStringLiteral("1"), QStringLiteral("1"));
    if (!nav)
        co_return false;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ClearanceSectionsPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(20);
    column->addWidget(new ClearanceListWidget);
    column->addWidget(new ClearanceShopListWidget(QStringLiteral("1")));
    column->addStretch();
    layout->addWidget(plainScrollArea(content, true));
    nav->push(page, QStringLiteral("ClearanceSectionsPage"));
    co_return true;
}

} // namespace

QList<Scene> clearanceSaleScenes()
{
    return {
        // The clearance products of all shops, the first page of 20; then with the
        // filter sheet open.
        {.name = QStringLiteral("clearance"), .route = ClearanceSaleRoutes::allProducts,
         .steps = {&waitForClearanceProducts}},
        {.name = QStringLiteral("clearance-filter"), .route = ClearanceSaleRoutes::allProducts,
         .steps = {&waitForClearanceProducts, &openClearanceFilter}},
        // One shop's clearance products under the shop's name, as the shop page opens them.
        overDashboard("clearance-shop", {&openShopClearance}),
        // The home's and a shop's clearance sections on a page of their own.
        overDashboard("clearance-sections", {&showClearanceSections}),
    };
}
