/*
 * Sits between the controller and the repository. Each method moves its arguments on and returns
 * the repository's own task, so awaiting the service is awaiting the repository and no second
 * coroutine is involved.
 */
#pragma once
#include "features/review/domain/services/review_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class ReviewService final : public ReviewServiceInterface
{
public:
    explicit ReviewService(std::shared_ptr<ReviewRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> get(QString productId) override { return m_repo->get(std::move(productId)); }
    QCoro::Task<ApiResponse> getOrderWiseReview(QString productId, QString orderId) override
    {
        return m_repo->getOrderWiseReview(std::move(productId), std::move(orderId));
    }
    QCoro::Task<MultipartResponse> submitReview(ReviewBody body, QStringList files, bool isUpdate) override
    {
        return m_repo->submitReview(std::move(body), std::move(files), isUpdate);
    }
    QCoro::Task<ApiResponse> deleteOrderWiseReviewImage(QString id, QString name) override
    {
        return m_repo->deleteOrderWiseReviewImage(std::move(id), std::move(name));
    }

private:
    // Dereferenced without a check in each method, so the constructor must be given a repository
    // that is not null.
    std::shared_ptr<ReviewRepositoryInterface> m_repo;
};
