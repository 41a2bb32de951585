/*
 * Carries out the cart's server requests and gives access to its stored answers. The request
 * methods take a query or body, mostly built by CartRequests, await the HTTP client and turn its
 * DioResult into an ApiResponse, the one result type a caller has to handle. The guest id is asked
 * for anew at every request that carries it. The cache methods send no request: they pass the end
 * point to the cache and hand back what it returns.
 */
#include "features/cart/domain/repositories/cart_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "features/cart/domain/repositories/cart_requests.h"
#include "helper/json_full.h"

CartRepository::CartRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_guestId(std::move(guestId)), m_cache(cache)
{
}

// A source that is set is called each time, so a changed id is in the next request; without a
// source the id is "1".
QString CartRepository::guestId() const
{
    return m_guestId ? m_guestId() : QStringLiteral("1");
}

// The unnamed argument belongs to the general repository interface and has no effect on the query.
QCoro::Task<ApiResponse> CartRepository::getList(std::optional<int>)
{
    QueryParams query;
    query.append({QStringLiteral("guest_id"), guestId()});
    DioResult result = co_await m_dio->get(CartRequests::cart, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CartRepository::deleteItem(qint64 key)
{
    // Sent as a POST: the body's "_method" field names the verb that is meant, as in
    // updateQuantity().
    DioResult result = co_await m_dio->post(CartRequests::remove, CartRequests::removeBody(key, guestId()));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CartRepository::updateQuantity(qint64 key, qint64 quantity)
{
    DioResult result = co_await m_dio->post(CartRequests::update, CartRequests::updateBody(key, quantity, guestId()));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CartRepository::addRemoveCartSelectedItem(Json body)
{
    DioResult result = co_await m_dio->post(CartRequests::selectItems, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CartRepository::addToCartListData(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                                           std::vector<int> variationIndexes, int buyNow,
                                                           std::optional<int> shippingMethodExist,
                                                           std::optional<qint64> shippingMethodId)
{
    Json json = CartRequests::addBody(body, guestId(), choiceOptions, variationIndexes, buyNow, shippingMethodExist,
                                      shippingMethodId);
    DioResult result = co_await m_dio->post(CartRequests::add, std::move(json));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CartRepository::restockRequest(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                                        std::vector<int> variationIndexes)
{
    // The add body with buy-now at 0 and no shipping values; the two shipping keys are still
    // written, from the empty optionals.
    Json json = CartRequests::addBody(body, guestId(), choiceOptions, variationIndexes, 0, std::nullopt, std::nullopt);
    DioResult result = co_await m_dio->post(CartRequests::restock, std::move(json));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> CartRepository::getCachedResponse(QString endPoint)
{
    // The read alone also passes the client's request language; write and remove go by the end
    // point.
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> CartRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}

QCoro::Task<bool> CartRepository::removeCachedResponse(QString endPoint)
{
    return m_cache.remove(std::move(endPoint));
}
