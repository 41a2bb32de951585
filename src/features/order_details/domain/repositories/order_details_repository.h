/*
 * Declares the HTTP-backed implementation of the order requests, with its endpoint paths public
 * beside it. Callers work through the interface; only the code that constructs it needs a client
 * and a source of the guest id.
 */
#pragma once
#include "core/session/guest_id_source.h"
#include "features/order_details/domain/repositories/order_details_repository_interface.h"

#include <memory>

class DioClient;

class OrderDetailsRepository final : public OrderDetailsRepositoryInterface
{
public:
    static const QString detailsPath;
    static const QString trackPath;
    static const QString orderPath;
    static const QString invoicePath;
    static const QString digitalDownloadPath; // followed by "/" and the line's id

    OrderDetailsRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId);

    QCoro::Task<ApiResponse> get(QString orderId) override;
    QCoro::Task<ApiResponse> trackYourOrder(QString orderId, QString phone) override;
    QCoro::Task<ApiResponse> getOrderFromOrderId(QString orderId) override;
    QCoro::Task<ApiResponse> getOrderInvoice(QString orderId) override;
    QCoro::Task<ApiResponse> downloadDigitalProduct(qint64 orderLineId) override;

private:
    // Used without a null check by every request, so the constructor must be given a client.
    std::shared_ptr<DioClient> m_dio;
    GuestIdSource m_guestId;
};
