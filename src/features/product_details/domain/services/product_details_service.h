/*
 * Stands between the product page's controller and the repository, adding no logic of its own to
 * the requests.
 */
#pragma once
#include "features/product_details/domain/repositories/product_details_repository_interface.h"
#include "features/product_details/domain/services/product_details_service_interface.h"

#include <memory>

// Forwards to the repository one to one.
class ProductDetailsService final : public ProductDetailsServiceInterface
{
public:
    explicit ProductDetailsService(std::shared_ptr<ProductDetailsRepositoryInterface> repo) : m_repo(std::move(repo))
    {
    }

    // Not a coroutine itself: it returns the repository's task and moves the text into that call's
    // own parameter, so no local here has to outlive the call.
    QCoro::Task<ApiResponse> get(QString slug) override { return m_repo->get(std::move(slug)); }
    QCoro::Task<ApiResponse> getCount(QString productId) override { return m_repo->getCount(std::move(productId)); }
    QCoro::Task<ApiResponse> getSharableLink(QString slug) override
    {
        return m_repo->getSharableLink(std::move(slug));
    }

private:
    std::shared_ptr<ProductDetailsRepositoryInterface> m_repo;
};
