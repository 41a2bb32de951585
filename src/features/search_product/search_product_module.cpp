/*
 * Wires the search feature into the program. At wiring time it fills the run's CatalogueTicks,
 * registers the repository, service and controller, adds the search route and hands two loaders to
 * the startup. The ticks are a set of functions through which other code reaches the search,
 * category, brand and shop product controllers without including them. Those functions look their
 * controller up at each call and hold no pointer to it, so they can be set before a controller
 * exists and do nothing, or give an empty answer, when there is none.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "common/product/catalogue_ticks.h"
#include "features/search_product/domain/repositories/search_product_repository.h"
#include "features/search_product/domain/services/search_product_service.h"
#include "features/search_product/search_product_routes.h"
#include "helper/fire_and_forget.h"

#include <QPointer>

// Declared outside the unnamed namespace, since inside it the name would mean a different
// function, local to this file. Only its address is taken, at the end.
QList<Scene> searchProductScenes();

namespace {

// A suggestion chosen on the compare screen's search sheet goes into the run's compare
// list: added, or in place of the entry whose slot asked.
void pickRunCompareProduct(qint64 productId, std::optional<qint64> compareId)
{
    // Without a running compare controller the choice is dropped silently.
    CompareController *compare = runController<CompareController>();
    if (!compare)
        return;
    // An id means that an existing entry is replaced: compareId 5 with product 9 puts product 9 in
    // place of entry 5. Neither call is awaited, so the sheet does not wait for the answer.
    if (compareId)
        fireAndForget(compare->replaceCompareList(*compareId, productId), "Replace a compared product");
    else
        fireAndForget(compare->addCompareList(productId), "Compare a product");
}

// The digital books' authors and publishing houses of all shops, for the filters.
QCoro::Task<void> allShopsAuthors()
{
    // No seller means all shops. Without a controller the task simply ends and nothing is
    // requested, so whoever awaits it is not held up.
    if (SearchProductController *search = runController<SearchProductController>())
        co_await search->getAuthorList(std::nullopt);
}

QCoro::Task<void> allShopsPublishingHouses()
{
    if (SearchProductController *search = runController<SearchProductController>())
        co_await search->getPublishingHouseList(std::nullopt);
}

QCoro::Task<void> readCategoriesAnew(qint64 sellerId, bool fromShop)
{
    // The lookup happens when the task runs, not when the ticks are filled. The pointer is tested
    // once and not used again after the await, so a controller that goes away meanwhile is not
    // touched here.
    QPointer<CategoryController> categories(runController<CategoryController>());
    if (!categories)
        co_return;
    co_await categories->resetChecked(sellerId, fromShop);
}

QCoro::Task<ApiResponse> loadShopProducts(QString sellerId, int offset, ClearanceSearchQuery query)
{
    // A QPointer turns null if the controller is deleted; it is tested before the only use.
    QPointer<SellerProductController> products(runController<SellerProductController>());
    // The caller always gets a response: a default-made one stands for the lack of a shop product
    // controller.
    if (!products)
        co_return ApiResponse();
    // The arguments were taken by value and are moved on, so nothing here refers to the caller's
    // strings while the load is suspended.
    ApiResponse response = co_await products->getSellerProductList(std::move(sellerId), offset, std::move(query));
    co_return response;
}

// The run's authors, publishing houses and product type as the filter sheets read them.
CatalogueTicks::Search searchTicks()
{
    // Each function below asks for the controller anew. `fromShop` chooses between the two sets
    // the controller keeps, one for a single shop and one for all shops.
    CatalogueTicks::Search ticks;
    ticks.notifier = [] { return static_cast<ChangeNotifier *>(runController<SearchProductController>()); };
    // Hands out the address of the controller's own list, not a copy, so a reader sees later
    // changes but must not keep the pointer beyond the controller's life. Null means no
    // controller; a pointer to an empty optional means that the list is absent. The return type is
    // spelled out because nullptr and the list pointer would not deduce to one type.
    ticks.authors = [](bool fromShop) -> const std::optional<std::vector<AuthorModel>> * {
        const SearchProductController *search = runController<SearchProductController>();
        if (!search)
            return nullptr;
        return fromShop ? &search->sellerAuthorList : &search->authorList;
    };
    ticks.publishingHouses = [](bool fromShop) -> const std::optional<std::vector<AuthorModel>> * {
        const SearchProductController *search = runController<SearchProductController>();
        if (!search)
            return nullptr;
        return fromShop ? &search->sellerPublishingHouseList : &search->publishingHouseList;
    };
    // These are ids, whereas the toggles below take a position.
    ticks.tickedAuthorIds = [](bool fromShop) -> const QList<qint64> * {
        const SearchProductController *search = runController<SearchProductController>();
        if (!search)
            return nullptr;
        return fromShop ? &search->sellerSelectedAuthorIds : &search->selectedAuthorIds;
    };
    ticks.tickedPublishingHouseIds = [](bool fromShop) -> const QList<qint64> * {
        const SearchProductController *search = runController<SearchProductController>();
        if (!search)
            return nullptr;
        return fromShop ? &search->sellerSelectedPublishingHouseIds : &search->selectedPublishingHouseIds;
    };
    // The index counts within the list `fromShop` selects, so both must come from the same call to
    // `authors`; the same goes for publishing houses.
    ticks.toggleAuthor = [](int index, bool fromShop) {
        if (SearchProductController *search = runController<SearchProductController>())
            search->checkedToggleAuthors(index, fromShop);
    };
    ticks.togglePublishingHouse = [](int index, bool fromShop) {
        if (SearchProductController *search = runController<SearchProductController>())
            search->checkedTogglePublishingHouse(index, fromShop);
    };
    // Without a controller the type is 0, the same fallback the text below uses, so the two agree.
    ticks.productType = [] {
        const SearchProductController *search = runController<SearchProductController>();
        return search ? search->productTypeIndex : 0;
    };
    // The text comes from a static function, so it can be given even when no controller runs.
    ticks.productTypeText = [] {
        const SearchProductController *search = runController<SearchProductController>();
        return SearchProductController::productTypeText(search ? search->productTypeIndex : 0);
    };
    ticks.setProductType = [](int index, bool tell) {
        if (SearchProductController *search = runController<SearchProductController>())
            search->setProductTypeIndex(index, tell);
    };
    // The same reset SearchScreen makes when it opens.
    ticks.markUnfiltered = [] {
        if (SearchProductController *search = runController<SearchProductController>())
            search->setFilterApply(false, std::nullopt);
    };
    ticks.untickPeople = [](std::optional<qint64> sellerId, bool fromShop) {
        SearchProductController *search = runController<SearchProductController>();
        if (!search)
            return;
        // All four lists are emptied whatever `fromShop` says; the arguments matter only to
        // resetChecked. It runs last and so already finds no ids ticked.
        search->selectedAuthorIds.clear();
        search->selectedPublishingHouseIds.clear();
        search->sellerSelectedAuthorIds.clear();
        search->sellerSelectedPublishingHouseIds.clear();
        search->resetChecked(sellerId, fromShop);
    };
    return ticks;
}

// The run's categories, brands and shop products as the filter sheets read them.
CatalogueTicks catalogueTicks()
{
    // Gathers pieces from three controllers, then adds the search part. A lookup that finds no
    // controller yields null, false or no action, so a caller must test the pointers it gets.
    CatalogueTicks ticks;
    ticks.categoriesNotifier = [] { return static_cast<ChangeNotifier *>(runController<CategoryController>()); };
    ticks.brandsNotifier = [] { return static_cast<ChangeNotifier *>(runController<BrandController>()); };
    // Points into the controller's own list, as the brands do; the indexes given to the toggles
    // are positions in these lists.
    ticks.categories = []() -> const std::vector<CategoryModel> * {
        const CategoryController *categories = runController<CategoryController>();
        return categories ? &categories->categoryList : nullptr;
    };
    ticks.brands = []() -> const std::vector<std::shared_ptr<BrandModel>> * {
        const BrandController *brands = runController<BrandController>();
        return brands ? &brands->brandList : nullptr;
    };
    ticks.toggleCategory = [](int index) {
        if (CategoryController *categories = runController<CategoryController>())
            categories->checkedToggleCategory(index);
    };
    ticks.toggleSubCategory = [](int index, int subIndex) {
        if (CategoryController *categories = runController<CategoryController>())
            categories->checkedToggleSubCategory(index, subIndex);
    };
    ticks.toggleBrand = [](int index) {
        if (BrandController *brands = runController<BrandController>())
            brands->checkedToggleBrand(index);
    };
    // One ticked category or one ticked brand is enough. A controller that is not there counts as
    // having nothing ticked.
    ticks.anyTicked = [] {
        const CategoryController *categories = runController<CategoryController>();
        const BrandController *brands = runController<BrandController>();
        return (categories && !categories->checkedCategoryIndexes.empty())
               || (brands && !brands->checkedBrandIndexes.empty());
    };
    ticks.readCategoriesAnew = &readCategoriesAnew;
    // Only the remembered positions are emptied, categories before brands; the category and brand
    // lists themselves are left as they are.
    ticks.forgetTickedPositions = [] {
        if (CategoryController *categories = runController<CategoryController>())
            categories->checkedCategoryIndexes.clear();
        if (BrandController *brands = runController<BrandController>())
            brands->checkedBrandIndexes.clear();
    };
    ticks.shopProductsNotifier = [] {
        return static_cast<ChangeNotifier *>(runController<SellerProductController>());
    };
    ticks.loadShopProducts = &loadShopProducts;
    ticks.search = searchTicks();
    return ticks;
}

void wire(ModuleWiring &wiring)
{
    // Replaces the whole shared object. It must happen before the first SearchScreen is built,
    // because its constructor reads these functions and skips those that are empty.
    CatalogueTicks::ofRun() = catalogueTicks();
    // The dependencies are fetched inside the function, when a repository is made, and not during
    // the wiring.
    registerRepository<SearchProductRepository, SearchProductRepositoryInterface>(
        [] { return std::make_shared<SearchProductRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    registerService<SearchProductService, SearchProductServiceInterface, SearchProductRepositoryInterface>();
    sl.registerFactory<SearchProductController>([] {
        auto search =
            std::make_shared<SearchProductController>(sl.get<SearchProductServiceInterface>(), sl.get<MessageSink>());
        // Set before the controller is handed out, so that each one made here can pass a chosen
        // suggestion to the compare list.
        search->setComparePicker(pickRunCompareProduct);
        return search;
    });
    registerSearchProductRoutes(wiring.routes);
    // The startup gets functions, not running tasks: nothing is requested until it calls them, and
    // the controller is looked up only then.
    StartupLoaders::load(StartupLoad::authors) = [] { return allShopsAuthors(); };
    StartupLoaders::load(StartupLoad::publishingHouses) = [] { return allShopsPublishingHouses(); };
}

} // namespace

// Gives the program the feature's name with the addresses of its wiring and scene functions;
// nothing is wired until `wire` is called.
FeatureModule searchProductModule() { return {QStringLiteral("search_product"), &wire, &searchProductScenes}; }
