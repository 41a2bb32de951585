#pragma once
#include "interface/repo_interface.h"

#include <optional>

namespace BannerEndpoints {
inline const QString banners = QStringLiteral("/api/v1/banners");
}

// Every banner in one answer, and its cached row.
class BannerRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
