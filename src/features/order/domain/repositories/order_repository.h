#pragma once
#include "data/local/response_cache.h"
#include "features/order/domain/repositories/order_repository_interface.h"

#include <memory>

class DioClient;

class OrderRepository final : public OrderRepositoryInterface
{
public:
    static const QString listPath;
    static const QString cancelPath;
    static const QString trackPath;

    explicit OrderRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    QCoro::Task<ApiResponse> getOrderList(int offset, QString status) override;
    QCoro::Task<ApiResponse> cancelOrder(qint64 orderId) override;
    QCoro::Task<ApiResponse> getTrackingInfo(QString orderId) override;

    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;
    QCoro::Task<bool> removeCachedResponse(QString endPoint) override;

    // The list request as sent. Its "type" is the text null: the list's kind (the home's
    // order-again page) is the program's own business, not the shop's.
    static QString listRequest(int offset, const QString &status);

private:
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
