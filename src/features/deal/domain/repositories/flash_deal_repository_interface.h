#pragma once
#include "interface/repo_interface.h"

#include <optional>

namespace FlashDealEndpoints {
inline const QString flashDeals = QStringLiteral("/api/v1/flash-deals");
// Followed by the deal's id; the cached row drops the id: one deal runs at a time.
inline const QString products = QStringLiteral("/api/v1/flash-deals/products/");
} // namespace FlashDealEndpoints

// The flash deal, its products (`get` with the deal's id) and their cached rows.
class FlashDealRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getFlashDeal() = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
