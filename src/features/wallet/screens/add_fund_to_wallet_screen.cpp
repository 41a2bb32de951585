/*
 * Shows the gateway's page of a top-up in a WalletInAppBrowser, which the base class holds while
 * the payment is awaited.
 */
#include "features/wallet/screens/add_fund_to_wallet_screen.h"

#include "app_context.h"
#include "common/basewidget/start_routes.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "features/wallet/widgets/wallet_in_app_browser.h"

AddFundToWalletScreen::AddFundToWalletScreen(const AddFundToWalletArgs &args, QWidget *parent)
    : PaymentWaitingPage(new WalletInAppBrowser(routeNavigator(), backendBaseUrl(), runController<WalletController>()),
                         args.redirectLink, parent),
      m_browser(static_cast<WalletInAppBrowser *>(paymentBrowser()))
{
    setObjectName(QStringLiteral("AddFundToWalletScreen"));
}

void AddFundToWalletScreen::aboutToOpen()
{
    // The browser gets this page's own handle just before opening; without a navigator there is no
    // handle to give.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        m_browser->setPage(navigator->pageHandleOf(this));
}

#include "moc_add_fund_to_wallet_screen.cpp"
