#pragma once
#include "common/basewidget/payment_waiting_page.h"
#include "features/checkout/checkout_routes.h"

class MyInAppBrowser;

// The checkout's waiting page (it takes the checkout's place once the backend has
// given the gateway's address); the payment's one outcome replaces every page by the
// dashboard.
class DigitalPaymentScreen final : public PaymentWaitingPage
{
    Q_OBJECT
public:
    explicit DigitalPaymentScreen(const DigitalPaymentArgs &args, QWidget *parent = nullptr);

    MyInAppBrowser *browser() const { return m_browser; }

private:
    MyInAppBrowser *m_browser;
};
