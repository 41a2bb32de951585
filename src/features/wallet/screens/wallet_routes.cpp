/*
 * Ties the wallet's route names to the functions that build their widgets, so that other code can
 * open them by name.
 */
#include "features/wallet/wallet_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/wallet/screens/add_fund_to_wallet_screen.h"
#include "features/wallet/screens/wallet_screen.h"
#include "features/wallet/widgets/add_fund_dialogue_widget.h"
#include "features/wallet/widgets/transaction_filter_bottom_sheet_widget.h"

void registerWalletRoutes(RouteTable &table)
{
    // The argument type named here must match what callers pass: the controller opens
    // addFundToWallet with AddFundToWalletArgs, for example. The filter sheet takes no arguments.
    table.add<WalletArgs>(WalletRoutes::wallet, [](const WalletArgs &args) { return new WalletScreen(args); });
    table.add<AddFundDialogArgs>(WalletRoutes::addFundDialog,
                                 [](const AddFundDialogArgs &args) { return new AddFundDialogueWidget(args); });
    table.add<AddFundToWalletArgs>(WalletRoutes::addFundToWallet,
                                   [](const AddFundToWalletArgs &args) { return new AddFundToWalletScreen(args); });
    table.add(WalletRoutes::transactionFilter, [] { return new TransactionFilterBottomSheetWidget; });
}
