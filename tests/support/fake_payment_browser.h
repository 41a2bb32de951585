#pragma once
#include "common/basewidget/payment_browser.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <memory>

// A payment window for tests: it records what the program asks of it (open, close,
// raise) and lets the test be the gateway and the shopper (a page starting to load,
// the progress, the window closed by hand, the page's renderer dying).
class FakePaymentBrowser final : public PaymentBrowser
{
    Q_OBJECT
public:
    void open(const QUrl &address) override
    {
        opened << address;
        m_open = true;
    }
    void close() override
    {
        ++closeCalls;
        m_open = false;
    }
    void raise() override { ++raiseCalls; }
    bool isOpen() const override { return m_open; }

    // The gateway sends the window's page to `url`.
    void startPage(const QUrl &url) { Q_EMIT pageStarted(url); }
    void reportProgress(int percent) { Q_EMIT progressChanged(percent); }
    // The shopper closes the window (its close button, the window manager).
    void closeByHand()
    {
        m_open = false;
        Q_EMIT closed();
    }
    // The page's renderer died: the window goes, as closed.
    void rendererDied() { closeByHand(); }

    QList<QUrl> opened;
    int closeCalls = 0;
    int raiseCalls = 0;

private:
    bool m_open = false;
};

// Hands FakePaymentBrowsers to the program while it lives (PaymentBrowsers::setFactory),
// keeping each one it made; with `available` false the program gets none, as where no
// web engine can run.
class FakePaymentBrowsers final
{
public:
    explicit FakePaymentBrowsers(bool available = true)
    {
        m_previous = PaymentBrowsers::setFactory([this, available](QWidget *) -> PaymentBrowser * {
            if (!available)
                return nullptr;
            auto *browser = new FakePaymentBrowser;
            made << browser;
            return browser;
        });
    }
    ~FakePaymentBrowsers() { PaymentBrowsers::setFactory(m_previous); }
    FakePaymentBrowsers(const FakePaymentBrowsers &) = delete;
    FakePaymentBrowsers &operator=(const FakePaymentBrowsers &) = delete;

    // The last browser made (null when none, or it has gone with its page).
    FakePaymentBrowser *last() const { return made.isEmpty() ? nullptr : made.last().data(); }

    QList<QPointer<FakePaymentBrowser>> made;

private:
    PaymentBrowsers::Factory m_previous;
};
