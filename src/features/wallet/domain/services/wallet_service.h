/*
 * Stands between the controller and the repository, so that the controller depends on the service
 * interface alone.
 */
#pragma once
#include "features/wallet/domain/repositories/wallet_repository_interface.h"
#include "features/wallet/domain/services/wallet_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class WalletService final : public WalletServiceInterface
{
public:
    // The repository must not be null, since the calls below use it unchecked.
    explicit WalletService(std::shared_ptr<WalletRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getWalletTransactionList(int offset, QString type) override
    {
        // This is no coroutine itself: it hands on the repository's task, which the caller awaits
        // directly.
        return m_repo->getWalletTransactionList(offset, std::move(type));
    }
    QCoro::Task<ApiResponse> getWalletBonusBannerList() override { return m_repo->getWalletBonusBannerList(); }
    QCoro::Task<ApiResponse> addFundToWallet(QString amount, QString paymentMethod) override
    {
        return m_repo->addFundToWallet(std::move(amount), std::move(paymentMethod));
    }

private:
    std::shared_ptr<WalletRepositoryInterface> m_repo;
};
