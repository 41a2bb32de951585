/*
 * Declares the wallet requests the controller awaits; each gives the backend's answer, failed ones
 * included, as an ApiResponse.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class WalletServiceInterface
{
public:
    virtual ~WalletServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getWalletTransactionList(int offset, QString type) = 0;
    virtual QCoro::Task<ApiResponse> getWalletBonusBannerList() = 0;
    virtual QCoro::Task<ApiResponse> addFundToWallet(QString amount, QString paymentMethod) = 0;
};
