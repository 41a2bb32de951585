/*
 * Names the featured deals' endpoint and sets the contract for fetching them and for storing and
 * reading back a response, where a read may yield no document.
 */
#pragma once
#include "interface/repo_interface.h"

#include <optional>

namespace FeaturedDealEndpoints {
inline const QString featured = QStringLiteral("/api/v1/deals/featured");
}

// The featured deals (products) and their cached row.
class FeaturedDealRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getFeaturedDeal() = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
