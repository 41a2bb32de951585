/*
 * Puts the service interface in front of a repository, so that callers need not know which
 * repository answers. The methods are plain functions, not coroutines: each returns the
 * repository's own task, and awaiting it awaits the request directly.
 */
#pragma once
#include "features/installment/domain/repositories/installment_repository_interface.h"
#include "features/installment/domain/services/installment_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class InstallmentService final : public InstallmentServiceInterface
{
public:
    // The repository must not be null, as the methods use it unchecked. Sharing it keeps it in
    // place for as long as the service lives.
    explicit InstallmentService(std::shared_ptr<InstallmentRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> preview(QString couponCode) override { return m_repo->preview(std::move(couponCode)); }
    QCoro::Task<ApiResponse> checkout(QString addressId, QString billingAddressId, QString couponCode,
                                      QString orderNote) override
    {
        return m_repo->checkout(std::move(addressId), std::move(billingAddressId), std::move(couponCode),
                                std::move(orderNote));
    }
    QCoro::Task<ApiResponse> agreements() override { return m_repo->agreements(); }
    QCoro::Task<ApiResponse> agreement(qint64 id) override { return m_repo->agreement(id); }

private:
    std::shared_ptr<InstallmentRepositoryInterface> m_repo;
};
