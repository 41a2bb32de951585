/*
 * Turns both notification requests into GET calls on the shared client. Each method builds its
 * path with the query string, awaits the client's answer and moves that result into
 * ApiResponse::fromResult for the caller.
 */
#include "features/notification/domain/repositories/notification_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

NotificationRepository::NotificationRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

QCoro::Task<ApiResponse> NotificationRepository::getList(std::optional<int> offset)
{
    // An absent offset becomes 1, so the path then ends in "offset=1".
    const QString path = NotificationEndpoints::list + QStringLiteral("?limit=10&guest_id=1&offset=")
                         + QString::number(offset.value_or(1));
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> NotificationRepository::seenNotification(qint64 id)
{
    const QString path = NotificationEndpoints::seen + QStringLiteral("?id=") + QString::number(id)
                         + QStringLiteral("&guest_id=1");
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}
