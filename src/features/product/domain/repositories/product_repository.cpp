/*
 * Turns each catalogue call into one request through the shared client and hands back the outcome
 * as an ApiResponse. The GET lists take their path from ProductEndpoints and pass through send;
 * the clearance search posts a JSON body instead. Page numbers given as text are checked first,
 * and a bad one is answered without a request. Cached rows are a separate path: the caller asks
 * for them and stores them, since no list method here touches the cache.
 */
#include "features/product/domain/repositories/product_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "features/product/domain/repositories/product_endpoints.h"
#include "helper/json_full.h"

namespace {

// Gives a bad page the same shape as any other failed call, quoting the text as it was passed in.
ApiResponse invalidPage(const QString &page) { return ApiResponse::withError(QStringLiteral("Invalid page: %1").arg(page)); }

} // namespace

// The client must not be null: the requests and the cache read dereference it untested.
ProductRepository::ProductRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

// The path is taken by value so that the coroutine owns its text while it is suspended.
QCoro::Task<ApiResponse> ProductRepository::send(QString path)
{
    // The path is sent as built: appending the page by hand keeps the prefixes' "&&".
    DioResult result = co_await m_dio->get(std::move(path));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ProductRepository::getFilteredProductList(QString page, ProductType productType)
{
    const std::optional<QString> number = ProductEndpoints::pageText(page);
    // Must come before number is dereferenced; returning here also means that nothing is sent for
    // page "abc" or "0".
    if (!number)
        co_return invalidPage(page);
    ApiResponse response = co_await send(ProductEndpoints::tabPrefix(productType) + *number);
    co_return response;
}

QCoro::Task<ApiResponse> ProductRepository::getFeaturedProductList(QString page)
{
    const std::optional<QString> number = ProductEndpoints::pageText(page);
    if (!number)
        co_return invalidPage(page);
    ApiResponse response = co_await send(ProductEndpoints::featuredPrefix() + *number);
    co_return response;
}

QCoro::Task<ApiResponse> ProductRepository::getLatestProductList(QString)
{
    // No co_await is needed here, so this is a plain function that returns send's own task. The
    // page parameter is unnamed because it has no effect.
    return send(ProductEndpoints::latestPrefix() + QStringLiteral("1"));
}

QCoro::Task<ApiResponse> ProductRepository::getBrandOrCategoryProductList(bool isBrand, QString id)
{
    return send(ProductEndpoints::brandOrCategoryProducts(isBrand, id));
}

QCoro::Task<ApiResponse> ProductRepository::getClearanceAllProductList(QString)
{
    return send(ProductEndpoints::clearancePrefix() + QStringLiteral("1"));
}

QCoro::Task<ApiResponse> ProductRepository::getClearanceSearchProducts(int page, ClearanceSearchQuery query)
{
    // Both query and body live in the coroutine's frame, so they last until the post has finished.
    const Json body = ProductEndpoints::clearanceSearchBody(page, query);
    DioResult result = co_await m_dio->post(ProductEndpoints::filter(), body);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ProductRepository::getJustForYouProductList() { return send(ProductEndpoints::justForYou()); }
QCoro::Task<ApiResponse> ProductRepository::getFindWhatYouNeed() { return send(ProductEndpoints::findWhatYouNeed()); }
QCoro::Task<ApiResponse> ProductRepository::getRecommendedProduct() { return send(ProductEndpoints::dealOfTheDay()); }

QCoro::Task<ApiResponse> ProductRepository::getHomeCategoryProductList()
{
    return send(ProductEndpoints::homeCategories());
}

QCoro::Task<ApiResponse> ProductRepository::getMostSearchingProductList(int page)
{
    // The page is already an int, so it does not pass through pageText and no lower bound is
    // applied.
    return send(ProductEndpoints::mostSearching(page));
}

QCoro::Task<ApiResponse> ProductRepository::getMostDemandedProduct() { return send(ProductEndpoints::mostDemanded()); }

QCoro::Task<ApiResponse> ProductRepository::getRelatedProductList(QString productId)
{
    return send(ProductEndpoints::relatedProducts(productId));
}

QCoro::Task<std::optional<JsonDocument>> ProductRepository::getCachedResponse(QString endPoint)
{
    // The row is looked up by end point and by the client's request language, taken at the moment
    // of the call.
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> ProductRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    // Unlike the read, no language is passed here; the cache gets the whole response to work from.
    return m_cache.write(std::move(endPoint), std::move(response));
}
