#pragma once
#include "common/basewidget/in_app_payment_browser.h"
#include "common/basewidget/route_navigator.h"

#include <QPointer>
#include <memory>

class WalletController;

// The wallet top-up's gateway payment. Its one outcome closes exactly the top-up page
// (`setPage`; the wallet page is then on top again) and shows the result dialog over
// what is left: a success reloads the history's first page and says
// "fund_added_into_wallet"; a failure page, the window closed and no window at all say
// "payment_failed"; a cancel page and back on the top-up page "payment_cancelled".
class WalletInAppBrowser final : public InAppPaymentBrowser
{
    Q_OBJECT
public:
    WalletInAppBrowser(std::shared_ptr<RouteNavigator> routes, QUrl baseUrl, QPointer<WalletController> wallet,
                       QObject *parent = nullptr);

    // The top-up page that waits for this payment.
    void setPage(PageHandle page) { m_page = page; }
    PageHandle page() const { return m_page; }

protected:
    void pageRedirect(Ending ending, const QUrl &url) override;

private:
    void showResult(const char *titleKey, const char *descriptionKey);

    std::shared_ptr<RouteNavigator> m_routes;
    QPointer<WalletController> m_wallet;
    PageHandle m_page;
};
