#pragma once
#include "common/models/cart_model.h"
#include "interface/repo_interface.h"

#include <optional>
#include <vector>

// The cart's requests and its cached row. Every call carries the guest id, also for a
// signed-in customer, except the selection.
class CartRepositoryInterface : public RepositoryInterface<Json>
{
public:
    // getList(): the cart's lines.
    virtual QCoro::Task<ApiResponse> deleteItem(qint64 key) = 0;
    virtual QCoro::Task<ApiResponse> updateQuantity(qint64 key, qint64 quantity) = 0;
    // body: {"ids": [...], "action": "checked" | "unchecked"}.
    virtual QCoro::Task<ApiResponse> addRemoveCartSelectedItem(Json body) = 0;
    virtual QCoro::Task<ApiResponse> addToCartListData(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                                       std::vector<int> variationIndexes, int buyNow,
                                                       std::optional<int> shippingMethodExist,
                                                       std::optional<qint64> shippingMethodId) = 0;
    virtual QCoro::Task<ApiResponse> restockRequest(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                                    std::vector<int> variationIndexes) = 0;

    // The stored body of an end point; none when there is no readable one.
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    // Stores an answer as the row of an end point; false when it failed.
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
    // Removes the row of an end point; false when it failed.
    virtual QCoro::Task<bool> removeCachedResponse(QString endPoint) = 0;
};
