#pragma once
#include "common/basewidget/navigator.h"
#include "features/checkout/checkout_routes.h"

#include <QWidget>

class CustomAppBar;
class CustomButton;
class MyInAppBrowser;
class QLabel;
class SpinnerWidget;

// The page that waits while the shopper pays on the gateway's page, in a window of its
// own over the program (it takes the checkout's place once the backend has given the
// gateway's address). The window opens when the page first shows; the page stays
// until the payment's one outcome replaces every page by the dashboard. Back (its app
// bar, Esc) closes the window at once and ends the payment as cancelled; its button
// brings a window that went behind the program back to the front.
class DigitalPaymentScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    explicit DigitalPaymentScreen(const DigitalPaymentArgs &args, QWidget *parent = nullptr);

    QString redirectLink() const { return m_args.redirectLink; }
    MyInAppBrowser *browser() const { return m_browser; }
    CustomAppBar *appBar() const { return m_appBar; }
    CustomButton *showWindowButton() const { return m_showWindow; }

    bool handleBack() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void exitApp();
    void retranslate();
    void restyle();

    DigitalPaymentArgs m_args;
    CustomAppBar *m_appBar;
    SpinnerWidget *m_spinner;
    QLabel *m_message;
    CustomButton *m_showWindow;
    MyInAppBrowser *m_browser;
    bool m_opened = false;
};
