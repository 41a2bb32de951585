/*
 * Connects the clearance pages to the product, shop and search controllers through sets of plain
 * functions. allShops(), shop() and catalogue() each build one set, and wire() stores all three in
 * the run's shared sources and registers the routes. The functions look their controller up when
 * they are called instead of keeping a pointer, so building the sets needs no controller. Without
 * a controller they fall back to null, false, an empty value or list, an error response, or doing
 * nothing.
 */
#include "feature_module.h"

#include "app_context.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/domain/services/clearance_sale_sources.h"
#include "features/product/controllers/product_controller.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/shop/controllers/shop_controller.h"

// Defined in clearance_sale_scenes.cpp; only its address is used here.
QList<Scene> clearanceSaleScenes();

namespace {

// Being a coroutine, this lets a caller await a search without a controller just like a real one
// and receive an error response.
QCoro::Task<ApiResponse> noHolder()
{
    co_return ApiResponse::withError(QStringLiteral("No holder of the clearance products"));
}

// The co_return makes this a coroutine that ends without work, so loadList can be awaited even
// when there is no shop controller.
QCoro::Task<void> nothingToLoad() { co_return; }

ClearanceSaleSources::AllShops allShops()
{
    ClearanceSaleSources::AllShops all;
    // A null controller stays null through the cast, and that null is how a reader learns that
    // this source is absent.
    all.notifier = [] { return static_cast<ChangeNotifier *>(runController<ProductController>()); };
    // The result points at the controller's own field, not at a copy, so it must not be kept
    // beyond the controller's life. Null means there is no controller; a pointer to an empty
    // optional means the controller holds no model.
    all.list = []() -> const std::optional<ProductModel> * {
        const ProductController *products = runController<ProductController>();
        return products ? &products->clearanceProductModel : nullptr;
    };
    all.searchResult = []() -> const std::optional<ProductModel> * {
        const ProductController *products = runController<ProductController>();
        return products ? &products->clearanceSearchProductModel : nullptr;
    };
    all.searchLoading = [] {
        const ProductController *products = runController<ProductController>();
        return products && products->clearanceSearchLoading;
    };
    all.searchActive = [] {
        const ProductController *products = runController<ProductController>();
        return products && products->clearanceSearchActive;
    };
    all.searchText = []() -> std::optional<QString> {
        const ProductController *products = runController<ProductController>();
        return products ? products->clearanceSearchText : std::nullopt;
    };
    // Stores the text without telling the listeners here; without a controller the text is
    // dropped.
    all.setSearchText = [](const std::optional<QString> &text) {
        if (ProductController *products = runController<ProductController>())
            products->clearanceSearchText = text;
    };
    all.searchQuery = []() -> std::optional<ClearanceSearchQuery> {
        const ProductController *products = runController<ProductController>();
        return products ? products->clearanceSearchQuery() : std::nullopt;
    };
    // The lambda names no return type, so both returns must give exactly the same one,
    // QCoro::Task<ApiResponse>.
    all.search = [](int page, QString search, ClearanceSaleSources::SearchArgs args) {
        ProductController *products = runController<ProductController>();
        if (!products)
            return noHolder();
        // Translates the shared arguments into the product controller's own type, so the pages
        // need not know it. A further page asked for by paging arrives with fromPaginantion true.
        ProductClearanceSearchArgs asked;
        asked.query = std::move(args.query);
        asked.fromPaginantion = args.fromPagination;
        asked.isNotify = args.notify;
        return products->getClearanceSearchProduct(page, std::move(search), std::move(asked));
    };
    all.toggleSearchActive = [] {
        if (ProductController *products = runController<ProductController>())
            products->toggleSearchActive();
    };
    all.disableSearch = [] {
        if (ProductController *products = runController<ProductController>())
            products->disableSearch();
    };
    return all;
}

ClearanceSaleSources::Shop shop()
{
    ClearanceSaleSources::Shop one;
    one.notifier = [] { return static_cast<ChangeNotifier *>(runController<ShopController>()); };
    one.shopName = []() -> std::optional<QString> {
        const ShopController *shop = runController<ShopController>();
        return shop ? shop->shopName : std::nullopt;
    };
    one.list = []() -> const std::optional<ProductModel> * {
        const ShopController *shop = runController<ShopController>();
        return shop ? &shop->clearanceProductModel : nullptr;
    };
    one.searchResult = []() -> const std::optional<ProductModel> * {
        const ShopController *shop = runController<ShopController>();
        return shop ? &shop->clearanceSearchProductModel : nullptr;
    };
    one.searchLoading = [] {
        const ShopController *shop = runController<ShopController>();
        return shop && shop->isSearchLoading;
    };
    one.searchActive = [] {
        const ShopController *shop = runController<ShopController>();
        return shop && shop->isSearchActive;
    };
    one.filterApplied = [] {
        const ShopController *shop = runController<ShopController>();
        return shop && shop->isFilterApplied;
    };
    // The flag is set before the listeners are told, so a listener that reads filterApplied in
    // response already sees true. In the opposite order it would still read the old value.
    one.showFiltered = [] {
        if (ShopController *shop = runController<ShopController>()) {
            shop->isFilterApplied = true;
            shop->notifyListeners();
        }
    };
    one.searchText = []() -> std::optional<QString> {
        const ShopController *shop = runController<ShopController>();
        return shop ? shop->searchText : std::nullopt;
    };
    one.setSearchText = [](const std::optional<QString> &text) {
        if (ShopController *shop = runController<ShopController>())
            shop->searchText = text;
    };
    one.searchQuery = []() -> std::optional<ClearanceSearchQuery> {
        const ShopController *shop = runController<ShopController>();
        return shop ? shop->clearanceSearchQuery() : std::nullopt;
    };
    // The arguments come by value, so the query and seller id can be moved on to the controller
    // without another copy.
    one.search = [](QString sellerId, int offset, ClearanceSaleSources::SearchArgs args) {
        ShopController *shop = runController<ShopController>();
        if (!shop)
            return noHolder();
        ClearanceSearchArgs asked;
        asked.query = std::move(args.query);
        asked.fromPaginantion = args.fromPagination;
        return shop->getClearanceSearchProduct(std::move(sellerId), offset, std::move(asked));
    };
    one.loadList = [](QString offset, QString sellerId) {
        ShopController *shop = runController<ShopController>();
        // A missing controller yields a task that simply finishes, so awaiting loadList does not
        // reveal that nothing was loaded; search answers with an error in the same case.
        if (!shop)
            return nothingToLoad();
        return shop->getClearanceShopProductList(std::move(offset), std::move(sellerId));
    };
    one.toggleSearchActive = [] {
        if (ShopController *shop = runController<ShopController>())
            shop->toggleSearchActive();
    };
    one.disableSearch = [](bool tell) {
        if (ShopController *shop = runController<ShopController>())
            shop->disableSearch(tell);
    };
    // An empty result covers both no controller and no selected card; the notifier tells the two
    // apart.
    one.selectedIndex = []() -> std::optional<int> {
        const ShopController *shop = runController<ShopController>();
        return shop ? shop->selectedIndex : std::nullopt;
    };
    one.select = [](int index) {
        if (ShopController *shop = runController<ShopController>())
            shop->changeSelectedIndex(index);
    };
    return one;
}

ClearanceSaleSources::Catalogue catalogue()
{
    // This set has no notifier. The lists are handed out as copies made at the time of the call,
    // so a caller has to ask again to see newer ones.
    ClearanceSaleSources::Catalogue filter;
    filter.markFiltered = [] {
        if (SearchProductController *search = runController<SearchProductController>())
            search->setFilterApply(true, std::nullopt);
    };
    filter.authors = [](bool fromShop) {
        const SearchProductController *search = runController<SearchProductController>();
        if (!search)
            return std::vector<AuthorModel>();
        // An unset list becomes an empty one and does not fall back to the other scope: with
        // fromShop true and sellerAuthorList unset, the filter gets no authors even if authorList
        // has some.
        return (fromShop ? search->sellerAuthorList : search->authorList).value_or(std::vector<AuthorModel>());
    };
    filter.publishingHouses = [](bool fromShop) {
        const SearchProductController *search = runController<SearchProductController>();
        if (!search)
            return std::vector<AuthorModel>();
        return (fromShop ? search->sellerPublishingHouseList : search->publishingHouseList)
            .value_or(std::vector<AuthorModel>());
    };
    return filter;
}

void wire(ModuleWiring &wiring)
{
    // Replaces the whole shared set in one assignment, so wiring again leaves nothing of the
    // earlier functions. It comes before the routes are registered, so a page opened through them
    // finds its sources filled.
    ClearanceSaleSources::ofRun() = {.allShops = allShops(), .shop = shop(), .catalogue = catalogue()};
    registerClearanceSaleRoutes(wiring.routes);
}

} // namespace

// Passes on the addresses of wire() and clearanceSaleScenes() without calling either. wire() has
// no linkage outside this source, so other code reaches it only through this pointer.
FeatureModule clearanceSaleModule() { return {QStringLiteral("clearance_sale"), &wire, &clearanceSaleScenes}; }
