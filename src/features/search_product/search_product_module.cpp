#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/domain/repositories/search_product_repository.h"
#include "features/search_product/domain/services/search_product_service.h"
#include "features/search_product/search_product_routes.h"
#include "helper/fire_and_forget.h"

QList<Scene> searchProductScenes();

namespace {

// A suggestion chosen on the compare screen's search sheet goes into the run's compare
// list: added, or in place of the entry whose slot asked.
void pickRunCompareProduct(qint64 productId, std::optional<qint64> compareId)
{
    CompareController *compare = runController<CompareController>();
    if (!compare)
        return;
    if (compareId)
        fireAndForget(compare->replaceCompareList(*compareId, productId), "Replace a compared product");
    else
        fireAndForget(compare->addCompareList(productId), "Compare a product");
}

// The digital books' authors and publishing houses of all shops, for the filters.
QCoro::Task<void> allShopsAuthors()
{
    if (SearchProductController *search = runController<SearchProductController>())
        co_await search->getAuthorList(std::nullopt);
}

QCoro::Task<void> allShopsPublishingHouses()
{
    if (SearchProductController *search = runController<SearchProductController>())
        co_await search->getPublishingHouseList(std::nullopt);
}

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<SearchProductRepository, SearchProductRepositoryInterface>(
        [] { return std::make_shared<SearchProductRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    registerService<SearchProductService, SearchProductServiceInterface, SearchProductRepositoryInterface>();
    sl.registerFactory<SearchProductController>([] {
        auto search =
            std::make_shared<SearchProductController>(sl.get<SearchProductServiceInterface>(), sl.get<MessageSink>());
        search->setComparePicker(pickRunCompareProduct);
        return search;
    });
    registerSearchProductRoutes(wiring.routes);
    StartupLoaders::load(StartupLoad::authors) = [] { return allShopsAuthors(); };
    StartupLoaders::load(StartupLoad::publishingHouses) = [] { return allShopsPublishingHouses(); };
}

} // namespace

FeatureModule searchProductModule() { return {QStringLiteral("search_product"), &wire, &searchProductScenes}; }
