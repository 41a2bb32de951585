/*
 * Implements the cart repository on an HTTP client, a source of the guest id and a response cache.
 * The request methods go through the client and the cache methods through the cache; a cached read
 * also asks the client for its language, so it needs both. The client is shared with whoever else
 * holds it and must not be null, since no method tests it, while the guest id source may be left
 * empty.
 */
#pragma once
#include "data/local/response_cache.h"
#include "core/session/guest_id_source.h"
#include "features/cart/domain/repositories/cart_repository_interface.h"

#include <memory>

class DioClient;

class CartRepository final : public CartRepositoryInterface
{
public:
    CartRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId, ResponseCache cache = {});

    QCoro::Task<ApiResponse> getList(std::optional<int> = std::nullopt) override;
    QCoro::Task<ApiResponse> deleteItem(qint64 key) override;
    QCoro::Task<ApiResponse> updateQuantity(qint64 key, qint64 quantity) override;
    QCoro::Task<ApiResponse> addRemoveCartSelectedItem(Json body) override;
    QCoro::Task<ApiResponse> addToCartListData(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                               std::vector<int> variationIndexes, int buyNow,
                                               std::optional<int> shippingMethodExist,
                                               std::optional<qint64> shippingMethodId) override;
    QCoro::Task<ApiResponse> restockRequest(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                            std::vector<int> variationIndexes) override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;
    QCoro::Task<bool> removeCachedResponse(QString endPoint) override;

private:
    /* Shadows nothing public: callers never pass a guest id, the request methods add it
       themselves. */
    QString guestId() const;

    std::shared_ptr<DioClient> m_dio;
    GuestIdSource m_guestId;
    ResponseCache m_cache;
};
