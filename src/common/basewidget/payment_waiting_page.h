#pragma once
#include "common/basewidget/navigator.h"

#include <QUrl>
#include <QWidget>

#include <memory>

class CustomAppBar;
class CustomButton;
class InAppPaymentBrowser;
class QLabel;
class SpinnerWidget;

// The page that waits while the shopper pays on a gateway's page, in a window of its
// own over the program: an app bar without a title, a spinner, a word on where the
// payment goes on, and a button that brings a window that went behind the program back
// to the front. The window opens when the page first shows; the payment's one outcome
// (its browser's ended) takes the page away. Back (its app bar, Esc) closes the window
// at once and ends the payment as cancelled. The checkout's payment and the wallet's
// top-up each give it their own browser.
class PaymentWaitingPage : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    QString redirectLink() const { return m_link; }
    CustomAppBar *appBar() const { return m_appBar; }
    CustomButton *showWindowButton() const { return m_showWindow; }
    InAppPaymentBrowser *paymentBrowser() const { return m_browser; }

    bool handleBack() override;

    // What a page's browser is made with: the backend's base URL, which the return
    // addresses stand on, and the run's navigation (none before the registry starts).
    static QUrl backendBaseUrl();
    static std::shared_ptr<RouteNavigator> routeNavigator();

protected:
    // `browser` becomes the page's child; `link` is the gateway's address.
    PaymentWaitingPage(InAppPaymentBrowser *browser, QString link, QWidget *parent = nullptr);

    // Just before the window opens, once the page stands on its navigator.
    virtual void aboutToOpen() {}
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void exitApp();
    void retranslate();
    void restyle();

    QString m_link;
    InAppPaymentBrowser *m_browser;
    CustomAppBar *m_appBar;
    SpinnerWidget *m_spinner;
    QLabel *m_message;
    CustomButton *m_showWindow;
    bool m_opened = false;
};
