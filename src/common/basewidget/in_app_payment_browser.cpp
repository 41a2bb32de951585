/*
 * Turns what happens to a payment window into a single ending. open() creates the window and
 * connects its signals; a return page, the window's closing, exitApp() or a failed opening then
 * compete, and settle() lets just the first through by clearing m_canRedirect. finish() hands that
 * ending to pageRedirect() and then emits ended().
 */
#include "common/basewidget/in_app_payment_browser.h"

#include "common/basewidget/payment_browser.h"
#include "helper/url_opener.h"

#include <QDebug>
#include <QTimer>

namespace {

// One value for the whole process, read when exitApp() starts its timer: a change does not touch
// an outcome already waiting.
std::chrono::milliseconds &exitDelayValue()
{
    static std::chrono::milliseconds delay{100};
    return delay;
}

} // namespace

InAppPaymentBrowser::InAppPaymentBrowser(QUrl baseUrl, QObject *parent)
    : QObject(parent), m_baseUrl(std::move(baseUrl))
{
}

InAppPaymentBrowser::~InAppPaymentBrowser()
{
    // The waiting page has gone (an outcome shown, a sign-out, maintenance, the end of
    // the run): the window goes with it, and nothing more is said.
    if (m_browser) {
        // Must come before close(): a `closed` signal arriving here would lead through onExit() to
        // pageRedirect(), whose derived class is already destroyed.
        m_browser->disconnect(this);
        m_browser->close();
        delete m_browser;
    }
}

void InAppPaymentBrowser::setExitDelay(std::chrono::milliseconds delay)
{
    exitDelayValue() = delay;
}

std::chrono::milliseconds InAppPaymentBrowser::exitDelay()
{
    return exitDelayValue();
}

void InAppPaymentBrowser::open(const QString &link, QWidget *owner)
{
    if (m_opened)
        return;
    // Set before anything can fail, so a failed opening is not tried again by a second call.
    m_opened = true;
    const QUrl address(link.trimmed());
    QString reason;
    if (!UrlOpener::isWebLink(address))
        reason = QStringLiteral("the gateway's address is no web link");
    else if (PaymentBrowser *browser = PaymentBrowsers::create(owner, &reason))
        m_browser = browser;
    if (!m_browser) {
        qWarning().noquote() << "Gateway payment without its window:" << reason;
        if (settle()) {
            // Not from inside the page's construction: the outcome replaces every page.
            QTimer::singleShot(0, this, [this] { finish(Ending::unavailable, QUrl()); });
        }
        return;
    }
    // Connected before the window opens, so the start of the first page is not missed.
    connect(m_browser, &PaymentBrowser::pageStarted, this, &InAppPaymentBrowser::onLoadStart);
    connect(m_browser, &PaymentBrowser::progressChanged, this, [this](int percent) { m_progress = percent; });
    connect(m_browser, &PaymentBrowser::closed, this, &InAppPaymentBrowser::onExit);
    m_browser->open(address);
}

void InAppPaymentBrowser::raiseWindow()
{
    if (m_canRedirect && m_browser)
        m_browser->raise();
}

bool InAppPaymentBrowser::settle()
{
    if (!m_canRedirect)
        return false;
    // Cleared before close(): the `closed` signal that may follow finds the payment settled, and
    // onExit() reports no second ending.
    m_canRedirect = false;
    if (m_browser && m_browser->isOpen())
        m_browser->close();
    return true;
}

void InAppPaymentBrowser::finish(Ending ending, const QUrl &url)
{
    // The signal is emitted after this call returns, so an override must not delete this object
    // directly; deleteLater() leaves time for it.
    pageRedirect(ending, url);
    emit ended(ending);
}

void InAppPaymentBrowser::onLoadStart(const QUrl &url)
{
    if (!m_canRedirect)
        return;
    Ending ending = Ending::success;
    switch (PaymentReturn::classify(url, m_baseUrl)) {
    case PaymentReturn::Outcome::none:
        return; // one of the gateway's own pages
    case PaymentReturn::Outcome::success:
        ending = Ending::success;
        break;
    case PaymentReturn::Outcome::fail:
        ending = Ending::fail;
        break;
    case PaymentReturn::Outcome::cancel:
        ending = Ending::cancel;
        break;
    }
    if (settle())
        finish(ending, url);
}

void InAppPaymentBrowser::onExit()
{
    if (settle())
        finish(Ending::windowClosed, QUrl());
}

void InAppPaymentBrowser::exitApp()
{
    if (!settle())
        return;
    // With `this` as the timer's context, deleting the object during the delay drops the outcome.
    QTimer::singleShot(exitDelayValue(), this, [this] { finish(Ending::back, QUrl()); });
}

#include "moc_in_app_payment_browser.cpp"
