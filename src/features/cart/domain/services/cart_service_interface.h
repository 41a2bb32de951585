/*
 * Declares the cart operations a caller can use without knowing the repository behind them.
 * Requests answer with an ApiResponse and cache operations with a document or a success flag, all
 * as tasks to be awaited. The signatures mirror the repository interface, so a change to one
 * usually has to be made in both.
 */
#pragma once
#include "features/cart/domain/repositories/cart_repository_interface.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

class CartServiceInterface
{
public:
    /* Virtual, so that deleting an implementation through this type runs its own destructor. */
    virtual ~CartServiceInterface() = default;
    /* Unlike the repository's getList(), this one takes no argument. */
    virtual QCoro::Task<ApiResponse> getList() = 0;
    virtual QCoro::Task<ApiResponse> deleteItem(qint64 key) = 0;
    virtual QCoro::Task<ApiResponse> updateQuantity(qint64 key, qint64 quantity) = 0;
    virtual QCoro::Task<ApiResponse> addRemoveCartSelectedItem(Json body) = 0;
    virtual QCoro::Task<ApiResponse> addToCartListData(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                                       std::vector<int> variationIndexes, int buyNow,
                                                       std::optional<int> shippingMethodExist,
                                                       std::optional<qint64> shippingMethodId) = 0;
    virtual QCoro::Task<ApiResponse> restockRequest(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                                    std::vector<int> variationIndexes) = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
    virtual QCoro::Task<bool> removeCachedResponse(QString endPoint) = 0;
};
