#pragma once
#include "data/datasource/remote/dio/multipart_upload.h"
#include "common/models/review_model.h"
#include "interface/repo_interface.h"

// The review requests. get(productId) is the product's review list.
class ReviewRepositoryInterface : public RepositoryInterface<ReviewBody>
{
public:
    // The customer's review of one product in one order: an object, or an array when
    // there is none.
    virtual QCoro::Task<ApiResponse> getOrderWiseReview(QString productId, QString orderId) = 0;
    // The review form with its pictures; the answer whatever its status, or why none came.
    virtual QCoro::Task<MultipartResponse> submitReview(ReviewBody body, QStringList files, bool isUpdate) = 0;
    virtual QCoro::Task<ApiResponse> deleteOrderWiseReviewImage(QString id, QString name) = 0;
};
