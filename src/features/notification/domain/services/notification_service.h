/*
 * Hands back the repository's own task without awaiting it, so the service adds no coroutine of
 * its own. The int offset arrives there as a filled optional, never as an absent one.
 */
#pragma once
#include "features/notification/domain/repositories/notification_repository_interface.h"
#include "features/notification/domain/services/notification_service_interface.h"

#include <memory>

// Forwards to the repository unchanged.
class NotificationService final : public NotificationServiceInterface
{
public:
    explicit NotificationService(std::shared_ptr<NotificationRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getList(int offset) override { return m_repo->getList(offset); }
    QCoro::Task<ApiResponse> seenNotification(qint64 id) override { return m_repo->seenNotification(id); }

private:
    std::shared_ptr<NotificationRepositoryInterface> m_repo;
};
