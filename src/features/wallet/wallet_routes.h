#pragma once
#include <QString>

#include <memory>

class RouteTable;

namespace WalletRoutes {
// The customer's wallet: balance, offers and history (the More menu's tile, a "wallet"
// message).
inline const QString wallet = QStringLiteral("WalletScreen");
// The amount and gateway of a top-up, a dialog over the wallet.
inline const QString addFundDialog = QStringLiteral("AddFundDialogueWidget");
// The page that waits while the gateway's window takes the payment; it takes the
// dialog's place once the backend has given the gateway's address.
inline const QString addFundToWallet = QStringLiteral("AddFundToWalletScreen");
// The history's filter by transaction type.
inline const QString transactionFilter = QStringLiteral("TransactionFilterBottomSheetWidget");
} // namespace WalletRoutes

struct WalletArgs
{
    // Both openers (the menu, a message) pass true; alone on the window, back leads to
    // the dashboard.
    bool isBackButtonExist = true;
};

// What the add-fund dialog is given: the wallet page's amount, which outlives the dialog
// so that it is there again when the dialog opens again on the same page.
struct AddFundDialogArgs
{
    std::shared_ptr<QString> amount = std::make_shared<QString>();
};

// The gateway's page the backend answered for the top-up.
struct AddFundToWalletArgs
{
    QString redirectLink;
};

void registerWalletRoutes(RouteTable &table);
