#pragma once
#include "data/model/api_response.h"
#include "interface/repo_interface.h"

// One order's lines, its record, its invoice and its digital files on the shop. The
// order lookup and the file download carry the guest id, also for a signed-in customer.
class OrderDetailsRepositoryInterface : public RepositoryInterface<int>
{
public:
    // The signed-in customer's lines of the order (`get` of the generic interface).
    QCoro::Task<ApiResponse> get(QString orderId) override = 0;
    // The lines of the order the id and the phone it was placed with name.
    virtual QCoro::Task<ApiResponse> trackYourOrder(QString orderId, QString phone) = 0;
    virtual QCoro::Task<ApiResponse> getOrderFromOrderId(QString orderId) = 0;
    // The invoice's PDF as a JSON array of its bytes.
    virtual QCoro::Task<ApiResponse> getOrderInvoice(QString orderId) = 0;
    virtual QCoro::Task<ApiResponse> downloadDigitalProduct(qint64 orderLineId) = 0;
};
