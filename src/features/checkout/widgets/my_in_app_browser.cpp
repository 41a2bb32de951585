/*
 * Turns the way a gateway payment ended into the result the shopper sees. The endings fall into
 * three outcomes, and PlacementOutcome shows each through the shared navigator; the return address
 * matters for a success alone.
 */
#include "features/checkout/widgets/my_in_app_browser.h"

#include "common/basewidget/route_navigator.h"
#include "features/checkout/placement_outcome.h"
#include "helper/payment_return.h"
#include "localization/language_constrants.h"

MyInAppBrowser::MyInAppBrowser(std::shared_ptr<RouteNavigator> routes, QUrl baseUrl, QObject *parent)
    : InAppPaymentBrowser(std::move(baseUrl), parent), m_routes(std::move(routes))
{
}

void MyInAppBrowser::pageRedirect(Ending ending, const QUrl &url)
{
    // Without a navigator there is nowhere to show a result, so the ending is dropped.
    if (!m_routes)
        return;
    // Having no default case lets the compiler warn when an Ending is added and not handled.
    switch (ending) {
    case Ending::success:
        PlacementOutcome::showOrderPlaced(*m_routes, PaymentReturn::isNewUser(url.toString()));
        return;
    case Ending::fail:
    case Ending::windowClosed:
    case Ending::unavailable:
        PlacementOutcome::show(*m_routes, getTranslated("payment_failed"), getTranslated("your_payment_failed"));
        return;
    case Ending::cancel:
    case Ending::back:
        PlacementOutcome::show(*m_routes, getTranslated("payment_cancelled"), getTranslated("your_payment_cancelled"));
        return;
    }
}

#include "moc_my_in_app_browser.cpp"
