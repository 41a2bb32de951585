/*
 * Sets the calls the banner controller depends on, so it can be built with a service that needs no
 * network or cache.
 */
#pragma once
#include "features/banner/domain/repositories/banner_repository_interface.h"

#include <QCoro/QCoroTask>
#include <optional>

class BannerServiceInterface
{
public:
    virtual ~BannerServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getList() = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
