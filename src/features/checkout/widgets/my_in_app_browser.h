#pragma once
#include "common/basewidget/in_app_payment_browser.h"

#include <memory>

class RouteNavigator;

// The checkout's gateway payment: its one outcome ends through PlacementOutcome, the
// dashboard alone with the result dialog over it. A success says "order_placed" (or
// "order_placed_Account_Created" when the return address says a guest's order made an
// account); a failure page, the window closed and no window at all say
// "payment_failed"; a cancel page and back on the waiting page "payment_cancelled".
class MyInAppBrowser final : public InAppPaymentBrowser
{
    Q_OBJECT
public:
    MyInAppBrowser(std::shared_ptr<RouteNavigator> routes, QUrl baseUrl, QObject *parent = nullptr);

protected:
    void pageRedirect(Ending ending, const QUrl &url) override;

private:
    std::shared_ptr<RouteNavigator> m_routes;
};
