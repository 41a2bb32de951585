/*
 * Plugs the shop into the app. wire() registers its repository, service, controller and routes,
 * then fills the tables of functions through which shop pages and grids reach the product,
 * category, brand and search features. Those functions look up their controller when called, and
 * do nothing or return an empty result if there is none. The coroutines guard the controllers they
 * use again after a wait with a QPointer. Reloads after a language change are hooked in the same
 * way.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/widgets/product_grid_items.h"
#include "features/product/widgets/product_widget.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/controllers/shop_page_loads.h"
#include "features/shop/domain/repositories/shop_repository.h"
#include "features/shop/domain/services/shop_service.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/shop_product_grid.h"
#include "helper/fire_and_forget.h"

#include <QPointer>

QList<Scene> shopScenes();

namespace {

QCoro::Task<void> topSellers()
{
    if (ShopController *shops = runController<ShopController>())
        co_await shops->getTopSellerList(1, QStringLiteral("top"));
}

// Reloads only what was loaded before: the seller list if its model is set, the store list if it
// has entries. A list nobody has opened yet costs no request.
QCoro::Task<void> heldSellerLists()
{
    ShopController *shops = runController<ShopController>();
    if (!shops)
        co_return;
    // The controller can be destroyed while the first reload is awaited, so the second step tests
    // this pointer instead of the raw one.
    QPointer<ShopController> self(shops);
    if (shops->allSellerModel)
        co_await shops->getAllSellerList();
    if (self && !self->moreStoreList.empty()) {
        const ApiResponse answer = co_await self->getMoreStore();
        Q_UNUSED(answer);
    }
}

// What a shop page fills and shows of the other features: the run's seller products,
// categories, brands and authors.
SellerProductController *sellerProducts() { return runController<SellerProductController>(); }

// The feeds return references, so the empty answer needs an object that outlives the call. A local
// or temporary would leave the caller with a dangling reference.
const std::optional<ProductModel> &noProducts()
{
    static const std::optional<ProductModel> none;
    return none;
}

// The result tells whether there was a controller to ask, not whether the request succeeded: the
// answer is dropped and true is returned for a failed one too. The id is taken by value because a
// coroutine can outlive its caller's string.
QCoro::Task<bool> sellerProductPage(QString sellerId, int page)
{
    QPointer<SellerProductController> products(sellerProducts());
    if (!products)
        co_return false;
    ApiResponse answer = co_await products->getSellerProductList(std::move(sellerId), page);
    Q_UNUSED(answer);
    co_return true;
}

// Asks for page 1 with the search text in the query. The numeric id is turned into text for the
// controller, 42 becoming "42".
QCoro::Task<void> searchSellerProducts(qint64 sellerId, QString search)
{
    QPointer<SellerProductController> products(sellerProducts());
    if (!products)
        co_return;
    SellerProductQuery query;
    query.search = std::move(search);
    ApiResponse answer = co_await products->getSellerProductList(QString::number(sellerId), 1, query);
    Q_UNUSED(answer);
}

using SellerListLoad = QCoro::Task<void> (SellerProductController::*)(QString sellerId);

// Shared by the best-selling, featured and recommended feeds, which differ only in the member
// function passed as load. As with a product page, false means that no controller was there.
QCoro::Task<bool> sellerList(SellerListLoad load, QString sellerId)
{
    QPointer<SellerProductController> products(sellerProducts());
    if (!products)
        co_return false;
    co_await (products.data()->*load)(std::move(sellerId));
    co_return true;
}

QCoro::Task<bool> sellerCategories(qint64 sellerId)
{
    QPointer<CategoryController> categories(runController<CategoryController>());
    if (!categories)
        co_return false;
    co_await categories->getSellerWiseCategoryList(sellerId);
    co_return true;
}

QCoro::Task<bool> sellerBrands(qint64 sellerId)
{
    QPointer<BrandController> brands(runController<BrandController>());
    if (!brands)
        co_return false;
    co_await brands->getSellerWiseBrandList(sellerId);
    co_return true;
}

// Builds the whole table at once. The lambdas capture nothing and fetch the controller on each
// call, so the table holds no pointer that could go stale when a controller is replaced.
ShopPageFeeds shopPageFeeds()
{
    ShopPageFeeds feeds;
    feeds.products = [] { return static_cast<ChangeNotifier *>(sellerProducts()); };
    feeds.allProducts = []() -> const std::optional<ProductModel> & {
        const SellerProductController *products = sellerProducts();
        return products ? products->sellerProductModel : noProducts();
    };
    feeds.featuredProducts = []() -> const std::optional<ProductModel> & {
        const SellerProductController *products = sellerProducts();
        return products ? products->sellerWiseFeaturedProductModel : noProducts();
    };
    feeds.recommendedProducts = []() -> const std::optional<ProductModel> & {
        const SellerProductController *products = sellerProducts();
        return products ? products->sellerWiseRecommendedProductModel : noProducts();
    };
    feeds.loadProductPage = &sellerProductPage;
    // Not a coroutine itself: it only passes on the task of sellerList(), whose own frame holds
    // the id. The lambda object therefore need not outlive the load.
    feeds.loadBestSellingProducts = [](QString sellerId) {
        return sellerList(&SellerProductController::getSellerWiseBestSellingProductList, std::move(sellerId));
    };
    feeds.loadFeaturedProducts = [](QString sellerId) {
        return sellerList(&SellerProductController::getSellerWiseFeaturedProductList, std::move(sellerId));
    };
    feeds.loadRecommendedProducts = [](QString sellerId) {
        return sellerList(&SellerProductController::getSellerWiseRecommandedProductList, std::move(sellerId));
    };
    feeds.searchProducts = &searchSellerProducts;
    feeds.forgetOpenShopProducts = [] {
        if (SellerProductController *products = sellerProducts())
            products->clearOpenShopProducts();
    };
    feeds.forgetSellerProducts = [] {
        if (SellerProductController *products = sellerProducts())
            products->clearSellerProducts();
    };
    feeds.loadCategories = &sellerCategories;
    feeds.loadBrands = &sellerBrands;
    // The category list is emptied before the new load starts, so the shop's narrowed list does
    // not stand in for the full one meanwhile. The load is not awaited, as this function returns
    // nothing to wait on.
    feeds.restoreCategories = [] {
        if (CategoryController *categories = runController<CategoryController>()) {
            categories->emptyCategory();
            fireAndForget(categories->getCategoryList(true), "Categories after a shop");
        }
    };
    feeds.restoreBrands = [] {
        if (BrandController *brands = runController<BrandController>())
            fireAndForget(brands->getBrandList(true), "Brands after a shop");
    };
    feeds.loadAuthorsAndHouses = [](qint64 sellerId) {
        SearchProductController *search = runController<SearchProductController>();
        if (!search)
            return;
        // Has to come before both loads: clearing after they had started could wipe an answer that
        // had already arrived. The two then run side by side, neither waiting for the other.
        search->clearSellerAuthorHouse();
        fireAndForget(search->getAuthorList(sellerId), "Shop authors");
        fireAndForget(search->getPublishingHouseList(sellerId), "Shop publishing houses");
    };
    feeds.setProductType = [](int index) {
        if (SearchProductController *search = runController<SearchProductController>())
            search->setProductTypeIndex(index, false);
    };
    return feeds;
}

// The shop's grids show the shared product card, its name on two lines.
ShopProductGrid::Cards productCards()
{
    // One value for both the height and the card. If they differed, the grid would reserve a
    // height that the cards it creates do not have.
    constexpr int nameLines = ShopProductGrid::kNameLines;
    ShopProductGrid::Cards cards;
    cards.height = [](int width) { return ProductWidget::cardHeight(width, nameLines, false); };
    // Starts with an empty product, and bind fills in the real one. A card is thus not tied to one
    // product and can be bound again.
    cards.create = []() -> QWidget * { return new ProductWidget(Product(), nameLines, false); };
    // The unchecked cast here and in release holds because create above makes nothing but
    // ProductWidget. A change of card type has to be made in all of these functions together.
    cards.bind = [](QWidget *card, const Product &product) { static_cast<ProductWidget *>(card)->setProduct(product); };
    cards.release = [](QWidget *card) { static_cast<ProductWidget *>(card)->release(); };
    cards.follow = &ProductGridItems::follow;
    return cards;
}

// The factories look up what they depend on when they run, not here. The assignments replace the
// feed and card tables as a whole, so anything set in them earlier is lost.
void wire(ModuleWiring &wiring)
{
    registerRepository<ShopRepository, ShopRepositoryInterface>(
        [] { return std::make_shared<ShopRepository>(sl.get<DioClient>()); });
    registerService<ShopService, ShopServiceInterface, ShopRepositoryInterface>();
    sl.registerFactory<ShopController>(
        [] { return std::make_shared<ShopController>(sl.get<ShopServiceInterface>(), sl.get<MessageSink>()); });
    registerShopRoutes(wiring.routes);
    ShopPageLoads::feeds() = shopPageFeeds();
    ShopProductGrid::cards() = productCards();
    StartupLoaders::languageReload(LanguageReload::topSellers) = [] { return topSellers(); };
    StartupLoaders::languageReload(LanguageReload::sellerLists) = [] { return heldSellerLists(); };
}

} // namespace

FeatureModule shopModule() { return {QStringLiteral("shop"), &wire, &shopScenes}; }
