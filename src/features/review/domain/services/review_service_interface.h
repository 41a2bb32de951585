/*
 * Asynchronous review requests as ReviewController depends on them, with the repository's
 * signatures, so that the controller can be built over any implementation.
 */
#pragma once
#include "features/review/domain/repositories/review_repository_interface.h"

class ReviewServiceInterface
{
public:
    virtual ~ReviewServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> get(QString productId) = 0;
    virtual QCoro::Task<ApiResponse> getOrderWiseReview(QString productId, QString orderId) = 0;
    virtual QCoro::Task<MultipartResponse> submitReview(ReviewBody body, QStringList files, bool isUpdate) = 0;
    virtual QCoro::Task<ApiResponse> deleteOrderWiseReviewImage(QString id, QString name) = 0;
};
