#pragma once
#include "common/basewidget/payment_browser.h"
#include "helper/payment_return.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class QWidget;

// One gateway payment in the in-app browser, as the page that waits for it sees it:
// the window opened over the program, and exactly one outcome whatever happens next.
// `canRedirect` is open from the start and settled by the first of:
//  - a page of the backend that says "success", "fail" or "cancel" starting to load
//    (PaymentReturn::classify): the window closes before it loads;
//  - the window closing by itself or by the shopper;
//  - back on the waiting page (exitApp): the window closes at once, and the outcome
//    follows after the exit delay (100 ms);
//  - no window to be had, or a link that is not http(s): nothing opens, and the outcome
//    follows at once (on the next turn of the event loop).
// Once settled, nothing the window does counts. Deleting the object (its page gone)
// closes the window and reports nothing. The checkout's payment and the wallet's top-up
// each turn the outcome into their own dialog (pageRedirect).
class InAppPaymentBrowser : public QObject
{
    Q_OBJECT
public:
    enum class Ending {
        success,      // the backend's success page
        fail,         // the backend's failure page
        cancel,       // the backend's cancel page
        windowClosed, // the window closed before any of these
        back,         // back on the waiting page
        unavailable,  // no window could open (no browser here, or no web link)
    };
    Q_ENUM(Ending)

    // `baseUrl`: the backend's base URL, which the return addresses stand on.
    explicit InAppPaymentBrowser(QUrl baseUrl, QObject *parent = nullptr);
    ~InAppPaymentBrowser() override;

    // Opens `link` in a window over `owner`'s window. Once per object.
    void open(const QString &link, QWidget *owner);
    // Brings the window back to the front while the payment is open.
    void raiseWindow();
    // Back on the waiting page: settles now (the window closes at once), and the
    // outcome `back` follows after the exit delay. Nothing once settled.
    void exitApp();

    bool canRedirect() const { return m_canRedirect; }
    PaymentBrowser *browser() const { return m_browser; }
    // The last progress the window reported (0 to 100; -1 before any).
    int progress() const { return m_progress; }

    // How long the outcome of back waits (100 ms); tests make it 0.
    static void setExitDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds exitDelay();

Q_SIGNALS:
    // The one outcome, after pageRedirect has run.
    void ended(InAppPaymentBrowser::Ending ending);

protected:
    // A page of the window starts loading: an outcome when the backend's return page.
    virtual void onLoadStart(const QUrl &url);
    // The window closed before any outcome.
    virtual void onExit();
    // The payment's outcome, once per payment; `url` is the return address that ended
    // it (empty for the other endings).
    virtual void pageRedirect(Ending ending, const QUrl &url) = 0;

private:
    // Settles canRedirect and closes the window; false when it was settled already.
    bool settle();
    void finish(Ending ending, const QUrl &url);

    QUrl m_baseUrl;
    QPointer<PaymentBrowser> m_browser;
    bool m_canRedirect = true;
    bool m_opened = false;
    int m_progress = -1;
};
