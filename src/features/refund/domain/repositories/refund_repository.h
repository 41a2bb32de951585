#pragma once
#include "features/refund/domain/repositories/refund_repository_interface.h"

#include <chrono>
#include <functional>
#include <memory>

class DioClient;

namespace RefundRequests {
inline const QString quote = QStringLiteral("/api/v1/customer/order/refund");
inline const QString details = QStringLiteral("/api/v1/customer/order/refund-details");
inline const QString store = QStringLiteral("/api/v1/customer/order/refund-store");
// Where the backend keeps the pictures sent with a request, by their stored name.
inline const QString pictureFolder = QStringLiteral("/storage/app/public/refund/");
} // namespace RefundRequests

class RefundRepository final : public RefundRepositoryInterface
{
public:
    // The login token an upload carries, read when it is sent.
    using TokenSource = std::function<QString()>;
    static constexpr std::chrono::milliseconds defaultUploadInactivityLimit{60000};

    RefundRepository(std::shared_ptr<DioClient> dioClient, TokenSource token,
                     std::chrono::milliseconds uploadInactivityLimit = defaultUploadInactivityLimit);

    QCoro::Task<ApiResponse> getRefundInfo(qint64 orderLineId) override;
    QCoro::Task<ApiResponse> getRefundResult(qint64 orderLineId) override;
    QCoro::Task<MultipartResponse> refundRequest(qint64 orderLineId, Money amount, QString reason,
                                                 QStringList images) override;
    QString pictureAddress(const QString &storedName) const override;

    // The upload as it goes out: three texts, then one "images[]" part per picture.
    MultipartRequest uploadRequest(qint64 orderLineId, const Money &amount, const QString &reason,
                                   const QStringList &images) const;

private:
    std::shared_ptr<DioClient> m_dio;
    TokenSource m_token;
    std::chrono::milliseconds m_uploadInactivityLimit;
};
