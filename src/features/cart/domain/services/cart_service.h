/*
 * Adapts the service interface to the cart repository. No method is a coroutine itself: each
 * returns the repository's own task, so results and errors reach the caller just as the repository
 * produced them. Arguments taken by value are moved along, which spares a second copy of bodies,
 * option lists and responses.
 */
#pragma once
#include "features/cart/domain/services/cart_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class CartService final : public CartServiceInterface
{
public:
    // The repository must not be null, because no method tests it before the call.
    explicit CartService(std::shared_ptr<CartRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    // The repository's optional argument is left at its default; this interface does not offer it.
    QCoro::Task<ApiResponse> getList() override { return m_repo->getList(); }
    QCoro::Task<ApiResponse> deleteItem(qint64 key) override { return m_repo->deleteItem(key); }
    QCoro::Task<ApiResponse> updateQuantity(qint64 key, qint64 quantity) override
    {
        return m_repo->updateQuantity(key, quantity);
    }
    QCoro::Task<ApiResponse> addRemoveCartSelectedItem(Json body) override;
    QCoro::Task<ApiResponse> addToCartListData(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                               std::vector<int> variationIndexes, int buyNow,
                                               std::optional<int> shippingMethodExist,
                                               std::optional<qint64> shippingMethodId) override
    {
        // The order of the arguments is the repository's own; buyNow and shippingMethodExist are
        // both integers, so a swap could compile unnoticed.
        return m_repo->addToCartListData(std::move(body), std::move(choiceOptions), std::move(variationIndexes), buyNow,
                                         shippingMethodExist, shippingMethodId);
    }
    QCoro::Task<ApiResponse> restockRequest(CartModelBody body, std::vector<ChoiceOptions> choiceOptions,
                                            std::vector<int> variationIndexes) override
    {
        return m_repo->restockRequest(std::move(body), std::move(choiceOptions), std::move(variationIndexes));
    }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }
    QCoro::Task<bool> removeCachedResponse(QString endPoint) override
    {
        return m_repo->removeCachedResponse(std::move(endPoint));
    }

private:
    // Shared ownership keeps the repository alive for as long as the service exists.
    std::shared_ptr<CartRepositoryInterface> m_repo;
};
