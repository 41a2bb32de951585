#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/title_row_widget.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/product/controllers/product_controller.h"
#include "common/models/product_model.h"
#include "features/product/product_routes.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "features/product/widgets/product_card_gallery.h"
#include "features/product/widgets/product_widget.h"
#include "features/shop/domain/repositories/shop_endpoints.h"
#include "localization/controllers/localization_controller.h"

#include <QAbstractButton>
#include <QPushButton>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The widget gallery, its product cards made of the sample shop's own products: every
// shop's full list, read as the program reads a product page.
QCoro::Task<bool> showShopProductsInGallery(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool shown = co_await untilGallery(nav);
    if (!shown)
        co_return false;
    const std::shared_ptr<DioClient> dio = sl.get<DioClient>();
    std::vector<Product> products;
    for (qint64 seller = 0; seller <= 16; ++seller) {
        QueryParams query;
        query.append({QStringLiteral("limit"), QStringLiteral("100")});
        query.append({QStringLiteral("offset"), QStringLiteral("1")});
        const DioResult result = co_await dio->get(ShopEndpoints::sellerProducts(seller), query);
        if (!nav)
            co_return false;
        if (!result.ok())
            continue;
        const std::optional<ProductModel> page = readRecord<ProductModel>(result.response->data);
        if (page && page->products)
            products.insert(products.end(), page->products->begin(), page->products->end());
    }
    WidgetGallery *gallery = topPageAs<WidgetGallery>(nav);
    if (!gallery || products.empty())
        co_return false;
    ProductCardGallery::addSections(gallery, products);
    co_return true;
}

// Over the dashboard, one brand's or category's page once its products show; a
// category's is then sorted cheapest first. The name is the shop's own, in the
// language the program runs in.
QCoro::Task<bool> openProductList(Navigator *navigator, bool isBrand, QString id, QString english, QString arabic)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    const bool arabicShown = context->read<LocalizationController>()->locale().languageCode == QLatin1String("ar");
    nav->pushNamed(ProductRoutes::brandAndCategoryProduct,
                   BrandAndCategoryProductArgs{isBrand, id, arabicShown ? arabic : english});
    const std::function<bool()> productsShow = [nav] {
        BrandAndCategoryProductScreen *screen = topPageAs<BrandAndCategoryProductScreen>(nav);
        return screen && screen->shownView() == screen->gridArea();
    };
    const bool shown = co_await until(productsShow, 10s);
    BrandAndCategoryProductScreen *screen = topPageAs<BrandAndCategoryProductScreen>(nav);
    if (!shown || !screen)
        co_return false;
    if (!isBrand)
        screen->sortButton(CategoryProductSort::priceLowToHigh)->click();
    co_return true;
}

// Electronics, with its sub-categories' products.
QCoro::Task<bool> openCategoryProducts(Navigator *navigator)
{
    return openProductList(navigator, false, QStringLiteral("1"), QStringLiteral("Electronics"),
                           QStringLiteral("الإلكترونيات"));
}

QCoro::Task<bool> openBrandProducts(Navigator *navigator)
{
    return openProductList(navigator, true, QStringLiteral("2"), QStringLiteral("Qamar"), QStringLiteral("قمر"));
}

// The product controller once the dashboard shows; null when it never does.
QCoro::Task<ProductController *> productsOverDashboard(QPointer<Navigator> nav)
{
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    co_return onDashboard && nav && context ? context->read<ProductController>() : nullptr;
}

// Over the dashboard, every featured product, once the list is in.
QCoro::Task<bool> openAllFeatured(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ProductController> products = co_await productsOverDashboard(nav);
    if (!products || !nav)
        co_return false;
    co_await products->getFeaturedProductList(QStringLiteral("1"));
    if (!products || !nav || !products->featuredProductList || products->featuredProductList->empty())
        co_return false;
    nav->pushNamed(ProductRoutes::allProduct, AllProductArgs{ProductType::featuredProduct});
    co_return true;
}

// Over the dashboard, the most searched products once their first page is in.
QCoro::Task<bool> openMostSearched(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ProductController> products = co_await productsOverDashboard(nav);
    if (!products || !nav)
        co_return false;
    co_await products->getMostSearchingProduct(1);
    if (!products || !nav || !products->mostSearchingProductModel)
        co_return false;
    nav->pushNamed(ProductRoutes::mostSearchingProductList);
    co_return true;
}

} // namespace

QList<Scene> productScenes()
{
    return {
        // The shared views in their states, from the gallery's top, at the home page's
        // views (section titles, carousel, paged grid) and at the product cards.
        inGallery("gallery", {&showShopProductsInGallery}),
        inGallery("gallery-home", {&showShopProductsInGallery, &scrollGalleryTo<TitleRowWidget>}),
        inGallery("gallery-cards", {&showShopProductsInGallery, &scrollGalleryTo<ProductWidget>}),
        overDashboard("category-products", {&openCategoryProducts}),
        overDashboard("brand-products", {&openBrandProducts}),
        overDashboard("all-featured", {&openAllFeatured}),
        overDashboard("most-searched", {&openMostSearched}),
    };
}
