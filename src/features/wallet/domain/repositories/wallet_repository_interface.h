#pragma once
#include "interface/repo_interface.h"

// The signed-in customer's wallet on the shop: the history by transaction type, the
// add-fund offers and the top-up request. The requests carry no guest id: the wallet is
// a customer's, whose token the shared client sends.
class WalletRepositoryInterface : public RepositoryInterface<int>
{
public:
    // Page `offset` (from 1, ten entries a page) of the entries of `type` ("all",
    // "order_place", ...).
    virtual QCoro::Task<ApiResponse> getWalletTransactionList(int offset, QString type) = 0;
    virtual QCoro::Task<ApiResponse> getWalletBonusBannerList() = 0;
    // Asks for a gateway's page that pays `amount` (the customer's text, in the chosen
    // currency) into the wallet through `paymentMethod` (a gateway's "key_name").
    virtual QCoro::Task<ApiResponse> addFundToWallet(QString amount, QString paymentMethod) = 0;
};
