#pragma once
#include "features/notification/domain/repositories/notification_repository_interface.h"

#include <memory>

class DioClient;

// Both requests name the fixed guest id 1, signed in or not; the client adds the
// customer's token when there is one.
class NotificationRepository final : public NotificationRepositoryInterface
{
public:
    explicit NotificationRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> getList(std::optional<int> offset = std::nullopt) override;
    QCoro::Task<ApiResponse> seenNotification(qint64 id) override;

private:
    std::shared_ptr<DioClient> m_dio;
};
