#pragma once
#include "interface/repo_interface.h"

#include <optional>

namespace BrandEndpoints {
inline const QString brands = QStringLiteral("/api/v1/brands");
// Page 1 of the full list is kept under this end point.
inline const QString firstPageRow = QStringLiteral("/api/v1/brands?guest_id=1");
inline constexpr int pageSize = 24;
} // namespace BrandEndpoints

// The brand list's requests and its cached row.
class BrandRepoInterface : public RepositoryInterface<Json>
{
public:
    // One page of the full list, pages counted from 1.
    virtual QCoro::Task<ApiResponse> getBrandList(int page) = 0;
    virtual QCoro::Task<ApiResponse> getSellerWiseBrandList(qint64 sellerId) = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
