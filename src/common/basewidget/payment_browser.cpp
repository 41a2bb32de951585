/*
 * Opens a payment page in a window made by the web view module, or hands out a test's browser when
 * a test factory is set. The window reports back through callbacks in its options, and these
 * become the browser's signals. One closing flag is shared by both ways a window can end, so an
 * end the program asked for stays silent and an end from the window's side is announced once. A
 * browser object opens at most one window in its life.
 */
#include "common/basewidget/payment_browser.h"

#include "common/basewidget/embedded_web_view.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// Kept inside a function so that it exists on first use, and returned by reference so that
// setFactory can replace it. An empty function tests as false, which means no test factory is set.
PaymentBrowsers::Factory &testFactory()
{
    static PaymentBrowsers::Factory factory;
    return factory;
}

// The web view module's payment window behind the interface.
class WebPaymentBrowser final : public PaymentBrowser
{
public:
    WebPaymentBrowser(EmbeddedWebViewFactory *factory, QWidget *owner)
        : m_factory(factory), m_owner(owner)
    {
    }

    ~WebPaymentBrowser() override
    {
        // The window never outlives the page that waits for it, and says nothing more.
        close();
    }

    void open(const QUrl &address) override
    {
        // The opened flag stays true after the window has gone, so a second call does nothing,
        // even once the payment has ended.
        if (m_window || m_opened)
            return;
        m_opened = true;
        // Without an owner, or after it was destroyed, the application's direction and black icons
        // stand in.
        const Qt::LayoutDirection direction = m_owner ? m_owner->layoutDirection() : QApplication::layoutDirection();
        const QColor ink = m_owner ? WidgetStyle::textColor(m_owner) : QColor(Qt::black);
        PaymentWindowOptions options;
        options.address = address;
        options.title = getTranslated("digital_payment");
        options.direction = direction;
        options.backIcon = MaterialIcons::icon(QStringLiteral("arrow_back"), ink, 20, direction);
        options.forwardIcon = MaterialIcons::icon(QStringLiteral("arrow_forward"), ink, 20, direction);
        options.reloadIcon = MaterialIcons::icon(QStringLiteral("refresh"), ink, 20, direction);
        options.closeIcon = MaterialIcons::icon(QStringLiteral("close"), ink, 20, direction);
        options.backText = getTranslated("back");
        options.forwardText = getTranslated("forward");
        options.reloadText = getTranslated("reload");
        options.closeText = getTranslated("close");
        // The callbacks are held by the window's side and may run after this object is destroyed.
        // The guarded pointer turns null then, and each callback checks it first.
        QPointer<WebPaymentBrowser> self(this);
        options.navigating = [self](const QUrl &url) {
            if (!self || self->m_closing)
                return false;
            // A receiver may close or even delete this browser during the signal, so both
            // conditions are tested again before the load is allowed.
            emit self->pageStarted(url);
            // A receiver that ended the payment closed the window: nothing more loads.
            return self && !self->m_closing;
        };
        options.openOutside = [](const QUrl &url) { UrlOpener::open(url); };
        options.progress = [self](int percent) {
            if (self && !self->m_closing)
                emit self->progressChanged(percent);
        };
        options.closed = [self] {
            if (!self || self->m_closing)
                return;
            // Set before the signal, so a receiver sees isOpen() as false and a close() it calls
            // emits nothing more. The window is deleted later because this callback comes from it.
            self->m_closing = true;
            if (self->m_window)
                self->m_window->deleteLater();
            emit self->closed();
        };
        m_window = m_factory->createPaymentWindow(options, m_owner);
    }

    void close() override
    {
        // The flag goes first: closing the window can run its closed callback, which then returns
        // without a signal. The member is cleared before that too, so a nested or repeated call
        // finds no window left.
        m_closing = true;
        if (QWidget *window = m_window) {
            m_window = nullptr;
            window->close();
            window->deleteLater();
        }
    }

    void raise() override
    {
        if (!m_window || m_closing)
            return;
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }

    bool isOpen() const override { return m_window && !m_closing; }

private:
    EmbeddedWebViewFactory *m_factory;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_window;
    bool m_opened = false;
    bool m_closing = false;
};

} // namespace

namespace PaymentBrowsers {

// The owner is not made the browser's QObject parent, so the caller must delete the result.
// `reason` may be null, and is written only when null is returned.
PaymentBrowser *create(QWidget *owner, QString *reason)
{
    if (const Factory &factory = testFactory()) {
        PaymentBrowser *browser = factory(owner);
        if (!browser && reason)
            *reason = QStringLiteral("no browser from the test's factory");
        return browser;
    }
    EmbeddedWebViewFactory *web = EmbeddedWebViews::factory();
    if (!web) {
        if (reason)
            *reason = EmbeddedWebViews::unavailableReason();
        return nullptr;
    }
    return new WebPaymentBrowser(web, owner);
}

// Handing back the earlier factory lets a test restore it afterwards.
Factory setFactory(Factory factory)
{
    Factory previous = std::move(testFactory());
    testFactory() = std::move(factory);
    return previous;
}

} // namespace PaymentBrowsers

#include "moc_payment_browser.cpp"
