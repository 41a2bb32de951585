/*
 * Declares the repository that joins the HTTP client and the response cache behind
 * CategoryRepoInterface, so callers need to know neither.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/category/domain/repositories/category_repository_interface.h"

#include <memory>

class DioClient;

class CategoryRepository final : public CategoryRepoInterface
{
public:
    /* The client is shared with its other holders, while the cache is a value held by this
       repository. */
    explicit CategoryRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    QCoro::Task<ApiResponse> getList(std::optional<int> unused = std::nullopt) override;
    QCoro::Task<ApiResponse> getSellerWiseCategoryList(qint64 sellerId) override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;

private:
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
