/*
 * Creates the in-app browser, hands it to the base page with the payment link, and keeps a typed
 * pointer to that same browser.
 */
#include "features/checkout/screens/digital_payment_screen.h"

#include "features/checkout/widgets/my_in_app_browser.h"

DigitalPaymentScreen::DigitalPaymentScreen(const DigitalPaymentArgs &args, QWidget *parent)
    : PaymentWaitingPage(new MyInAppBrowser(routeNavigator(), backendBaseUrl()), args.redirectLink, parent),
      m_browser(static_cast<MyInAppBrowser *>(paymentBrowser()))
{
    setObjectName(QStringLiteral("DigitalPaymentScreen"));
}

#include "moc_digital_payment_screen.cpp"
