/*
 * Stands between the refund controller's side and the repository, so that callers depend on the
 * service interface alone. The methods are no coroutines themselves: they return the repository's
 * task as it is.
 */
#pragma once
#include "features/refund/domain/repositories/refund_repository_interface.h"
#include "features/refund/domain/services/refund_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class RefundService final : public RefundServiceInterface
{
public:
    // The repository must not be null, as no method checks it.
    explicit RefundService(std::shared_ptr<RefundRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getRefundInfo(qint64 orderLineId) override { return m_repo->getRefundInfo(orderLineId); }
    QCoro::Task<ApiResponse> getRefundResult(qint64 orderLineId) override
    {
        return m_repo->getRefundResult(orderLineId);
    }
    QCoro::Task<MultipartResponse> refundRequest(qint64 orderLineId, Money amount, QString reason,
                                                 QStringList images) override
    {
        // Moving passes the by-value arguments on without copying the text or the list again.
        return m_repo->refundRequest(orderLineId, std::move(amount), std::move(reason), std::move(images));
    }

    QString pictureAddress(const QString &storedName) const override { return m_repo->pictureAddress(storedName); }

private:
    std::shared_ptr<RefundRepositoryInterface> m_repo;
};
