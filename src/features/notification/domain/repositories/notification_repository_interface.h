#pragma once
#include "interface/repo_interface.h"

namespace NotificationEndpoints {
inline const QString list = QStringLiteral("/api/v1/notifications");
inline const QString seen = QStringLiteral("/api/v1/notifications/seen");
} // namespace NotificationEndpoints

// A page of notifications and the seen mark.
class NotificationRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> seenNotification(qint64 id) = 0;
};
