/*
 * The refund calls as their users see them, with asynchronous answers for lookups and the upload,
 * and a plain one for a picture's address.
 */
#pragma once
#include "data/datasource/remote/dio/multipart_upload.h"
#include "data/model/api_response.h"
#include "helper/money.h"

#include <QCoro/QCoroTask>
#include <QStringList>

class RefundServiceInterface
{
public:
    /* Virtual, so deleting through this type destroys the implementation properly. */
    virtual ~RefundServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getRefundInfo(qint64 orderLineId) = 0;
    virtual QCoro::Task<ApiResponse> getRefundResult(qint64 orderLineId) = 0;
    virtual QCoro::Task<MultipartResponse> refundRequest(qint64 orderLineId, Money amount, QString reason,
                                                         QStringList images) = 0;
    virtual QString pictureAddress(const QString &storedName) const = 0;
};
