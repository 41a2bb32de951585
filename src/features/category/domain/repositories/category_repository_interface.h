#pragma once
#include "interface/repo_interface.h"

#include <optional>

namespace CategoryEndpoints {
inline const QString categories = QStringLiteral("/api/v1/categories");
// The whole tree is asked for with the fixed guest id 1, signed in or not; its answer
// is kept under this end point.
inline const QString treeRow = QStringLiteral("/api/v1/categories?guest_id=1");
} // namespace CategoryEndpoints

// The category tree's requests and its cached row. getList() asks for the whole tree
// (its argument is not used).
class CategoryRepoInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getSellerWiseCategoryList(qint64 sellerId) = 0;
    // The stored body of an end point; none when there is no readable one.
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    // Stores an answer as the row of an end point; false when it failed.
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
