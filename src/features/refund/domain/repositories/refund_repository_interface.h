#pragma once
#include "data/datasource/remote/dio/multipart_upload.h"
#include "helper/money.h"
#include "interface/repo_interface.h"

#include <QStringList>

// The refund requests of the signed-in customer, each about one order line (named by
// the line's own id). No guest id: refunds are a customer's.
class RefundRepositoryInterface : public RepositoryInterface<int>
{
public:
    // What a refund of the line would pay.
    virtual QCoro::Task<ApiResponse> getRefundInfo(qint64 orderLineId) = 0;
    // The refund requests made for the line, with their logs.
    virtual QCoro::Task<ApiResponse> getRefundResult(qint64 orderLineId) = 0;
    // Asks for the refund with the reason and pictures (files, in the order picked); the
    // answer whatever its status, or why none came.
    virtual QCoro::Task<MultipartResponse> refundRequest(qint64 orderLineId, Money amount, QString reason,
                                                         QStringList images) = 0;
    // Where the backend serves a picture sent with a request, by its stored name.
    virtual QString pictureAddress(const QString &storedName) const = 0;
};
