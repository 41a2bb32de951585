/*
 * Declares the brand repository that answers from the network through a DioClient and keeps rows
 * in a ResponseCache. Callers hold it through BrandRepoInterface.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/brand/domain/repositories/brand_repository_interface.h"

#include <memory>

class DioClient;

class BrandRepository final : public BrandRepoInterface
{
public:
    explicit BrandRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    QCoro::Task<ApiResponse> getBrandList(int page) override;
    QCoro::Task<ApiResponse> getSellerWiseBrandList(qint64 sellerId) override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;

private:
    /* Shared ownership keeps the client alive as long as this repository. */
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
