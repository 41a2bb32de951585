/*
 * Turns the ending of a top-up payment into a page close and a result dialog. pageRedirect picks
 * the pair of translation keys, and showResult first closes the page kept by setPage, so setPage
 * has to be called before the payment ends. Without the controller the dialog still shows; without
 * the navigator neither step happens.
 */
#include "features/wallet/widgets/wallet_in_app_browser.h"

#include "features/checkout/checkout_routes.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

WalletInAppBrowser::WalletInAppBrowser(std::shared_ptr<RouteNavigator> routes, QUrl baseUrl,
                                       QPointer<WalletController> wallet, QObject *parent)
    : InAppPaymentBrowser(std::move(baseUrl), parent), m_routes(std::move(routes)), m_wallet(std::move(wallet))
{
}

void WalletInAppBrowser::pageRedirect(Ending ending, const QUrl &url)
{
    Q_UNUSED(url);
    switch (ending) {
    case Ending::success:
        // The pointer turns null once the controller is destroyed: the reload is then skipped and
        // the success is still told. The reload is not awaited, so the dialog does not wait for
        // the history.
        if (m_wallet)
            fireAndForget(m_wallet->reloadTransactions(), "Wallet history after a top-up");
        showResult("fund_added_into_wallet", "your_fund_successfully_added_to_your_wallet");
        return;
    case Ending::fail:
    case Ending::windowClosed:
    case Ending::unavailable:
        showResult("payment_failed", "your_payment_failed");
        return;
    case Ending::cancel:
    case Ending::back:
        showResult("payment_cancelled", "your_payment_cancelled");
        return;
    }
}

void WalletInAppBrowser::showResult(const char *titleKey, const char *descriptionKey)
{
    if (!m_routes)
        return;
    // Only this top-up's page goes, wherever it stands now; the wallet page stays.
    m_routes->closePage(m_page);
    // A click beside it does not close it; its "ok" does, and back.
    m_routes->showOverlayNamed(CheckoutRoutes::orderPlaceDialog,
                               OrderPlaceDialogArgs{getTranslated(titleKey), getTranslated(descriptionKey)},
                               {OverlayOptions::Kind::animatedDialog, false, true});
}

#include "moc_wallet_in_app_browser.cpp"
