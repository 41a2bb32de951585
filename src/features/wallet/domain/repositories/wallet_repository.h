#pragma once
#include "features/wallet/domain/repositories/wallet_repository_interface.h"
#include "helper/json_reader.h"

#include <functional>
#include <memory>

class DioClient;

class WalletRepository final : public WalletRepositoryInterface
{
public:
    static const QString listPath;
    static const QString bonusListPath;
    static const QString addFundPath;

    // `currencyCode` gives the code of the currency the customer chose, at the moment of
    // a top-up.
    WalletRepository(std::shared_ptr<DioClient> dioClient, std::function<QString()> currencyCode);

    QCoro::Task<ApiResponse> getWalletTransactionList(int offset, QString type) override;
    QCoro::Task<ApiResponse> getWalletBonusBannerList() override;
    QCoro::Task<ApiResponse> addFundToWallet(QString amount, QString paymentMethod) override;

    // The history's path with its page size, page and filter.
    static QString listRequest(int offset, const QString &type);
    // The top-up's body: texts only, in this order; the amount exactly as typed.
    static Json addFundBody(const QString &amount, const QString &paymentMethod, const QString &currencyCode);

private:
    std::shared_ptr<DioClient> m_dio;
    std::function<QString()> m_currencyCode;
};
