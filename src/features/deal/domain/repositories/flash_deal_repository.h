/*
 * Declares the flash deal's repository, which shares the HTTP client with its other holders and
 * has its own cache member.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/deal/domain/repositories/flash_deal_repository_interface.h"

#include <memory>

class DioClient;

class FlashDealRepository final : public FlashDealRepositoryInterface
{
public:
    /* The defaulted cache lets the module's factory construct the repository from the client
       alone. */
    explicit FlashDealRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    QCoro::Task<ApiResponse> getFlashDeal() override;
    QCoro::Task<ApiResponse> get(QString id) override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;

private:
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
