#pragma once
#include "common/basewidget/payment_waiting_page.h"
#include "features/wallet/wallet_routes.h"

class WalletInAppBrowser;

// The top-up's waiting page: it takes the add-fund dialog's place once the backend has
// given the gateway's address, and goes when the payment's outcome comes, leaving the
// wallet page on top with the result dialog over it.
class AddFundToWalletScreen final : public PaymentWaitingPage
{
    Q_OBJECT
public:
    explicit AddFundToWalletScreen(const AddFundToWalletArgs &args, QWidget *parent = nullptr);

    WalletInAppBrowser *browser() const { return m_browser; }

protected:
    void aboutToOpen() override;

private:
    WalletInAppBrowser *m_browser;
};
