/*
 * Declares the HTTP implementation of the review requests together with the paths they use. The
 * repository shares ownership of its DioClient and keeps what the multipart upload needs besides:
 * a token source and an inactivity limit.
 */
#pragma once
#include "features/review/domain/repositories/review_repository_interface.h"

#include <chrono>
#include <functional>
#include <memory>

class DioClient;

namespace ReviewRequests {
// This path and the next end in a slash because ids are appended to them; the others are used
// whole.
inline const QString list = QStringLiteral("/api/v1/products/reviews/");
inline const QString orderWise = QStringLiteral("/api/v1/products/review/");
inline const QString deleteImage = QStringLiteral("/api/v1/products/review/delete-image");
inline const QString update = QStringLiteral("/api/v1/products/review/update");
inline const QString submit = QStringLiteral("/api/v1/products/reviews/submit");
} // namespace ReviewRequests

// The login token an upload carries, read when it is sent.
using UserTokenSource = std::function<QString()>;

class ReviewRepository final : public ReviewRepositoryInterface
{
public:
    // One minute, used unless the constructor is given another limit; only submitReview applies
    // it.
    static constexpr std::chrono::milliseconds defaultUploadInactivityLimit{60000};

    ReviewRepository(std::shared_ptr<DioClient> dioClient, UserTokenSource token,
                     std::chrono::milliseconds uploadInactivityLimit = defaultUploadInactivityLimit);

    QCoro::Task<ApiResponse> get(QString productId) override;
    QCoro::Task<ApiResponse> getOrderWiseReview(QString productId, QString orderId) override;
    QCoro::Task<MultipartResponse> submitReview(ReviewBody body, QStringList files, bool isUpdate) override;
    QCoro::Task<ApiResponse> deleteOrderWiseReviewImage(QString id, QString name) override;

private:
    std::shared_ptr<DioClient> m_dio;
    // May be empty; submitReview then sends an empty token.
    UserTokenSource m_token;
    std::chrono::milliseconds m_uploadInactivityLimit;
};
