/*
 * Declares the source of banner data that joins the HTTP client and the response cache behind the
 * repository interface.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/banner/domain/repositories/banner_repository_interface.h"

#include <memory>

class DioClient;

class BannerRepository final : public BannerRepositoryInterface
{
public:
    explicit BannerRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    /* The argument comes from the shared interface and is ignored, as one request brings all
       banners. */
    QCoro::Task<ApiResponse> getList(std::optional<int> = std::nullopt) override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;

private:
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
