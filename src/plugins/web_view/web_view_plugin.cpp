// The web engine's side of EmbeddedWebViewFactory, built as a plugin of its own.
#include "common/basewidget/embedded_web_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>

#include <memory>

namespace {

// Blocks what is not on the web (a local file above all), and lets the program route
// the rest.
class RequestWatch final : public QWebEngineUrlRequestInterceptor
{
public:
    RequestWatch(std::function<QUrl(const QUrl &)> route, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_route(std::move(route))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http")
                         || scheme == QLatin1String("data") || scheme == QLatin1String("blob");
        if (!web) {
            info.block(true);
            return;
        }
        if (!m_route)
            return;
        const QUrl target = m_route(url);
        if (target.isEmpty())
            info.block(true);
        else if (target != url)
            info.redirect(target);
    }

private:
    std::function<QUrl(const QUrl &)> m_route;
};

// A window the page asked for: its first navigation goes to the program instead, and
// the page itself goes at once.
class HandOffPage final : public QWebEnginePage
{
public:
    HandOffPage(QWebEngineProfile *profile, std::function<void(const QUrl &)> openOutside, QObject *parent)
        : QWebEnginePage(profile, parent), m_openOutside(std::move(openOutside))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (m_openOutside && url.isValid())
            m_openOutside(url);
        deleteLater();
        return false;
    }

private:
    std::function<void(const QUrl &)> m_openOutside;
};

// The embedded page: its own address and what it frames load; the main frame never
// goes anywhere else.
class EmbedPage final : public QWebEnginePage
{
public:
    EmbedPage(QWebEngineProfile *profile, EmbeddedWebViewOptions options, QObject *parent)
        : QWebEnginePage(profile, parent), m_options(std::move(options))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // What the embed frames, and where its server sends the page, are the embed's.
        if (!isMainFrame || type == NavigationTypeRedirect)
            return true;
        if (url.adjusted(QUrl::RemoveFragment) == m_options.address.adjusted(QUrl::RemoveFragment))
            return true;
        if (m_options.openOutside)
            m_options.openOutside(url);
        return false;
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        return new HandOffPage(profile(), m_options.openOutside, this);
    }

private:
    EmbeddedWebViewOptions m_options;
};

// Off the record: no cookies, cache or history on disk, and a profile per view or
// window so that its watch belongs to it alone. The profile is the page's child: it
// goes once the page has gone, as the engine wants.
QWebEngineProfile *privateProfile(const std::function<QUrl(const QUrl &)> &route)
{
    auto *profile = new QWebEngineProfile;
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(new RequestWatch(route, profile));
    return profile;
}

// A window the gateway's page asked for (a pop-up, a link with a target): its first
// navigation loads in the payment window itself, and the page goes at once.
class SameWindowPage final : public QWebEnginePage
{
public:
    SameWindowPage(QWebEngineProfile *profile, QWebEnginePage *target, QObject *parent)
        : QWebEnginePage(profile, parent), m_target(target)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        QPointer<QWebEnginePage> target = m_target;
        // After this call has returned: the target's own navigation check runs then.
        QMetaObject::invokeMethod(
            target, [target, url] {
                if (target)
                    target->load(url);
            },
            Qt::QueuedConnection);
        deleteLater();
        return false;
    }

private:
    QPointer<QWebEnginePage> m_target;
};

// The gateway's page: it may go anywhere on the web. Each address the main frame is
// about to load, redirects included, is put to the program first; mail and telephone
// links go to the system, anything else is refused. What the frames inside load
// (a bank's check in a frame) is the gateway's.
class PaymentPage final : public QWebEnginePage
{
public:
    PaymentPage(QWebEngineProfile *profile, const PaymentWindowOptions &options, QObject *parent)
        : QWebEnginePage(profile, parent), m_navigating(options.navigating), m_openOutside(options.openOutside)
    {
        connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
            // A payment never goes on over a certificate the engine doubts.
            error.rejectCertificate();
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return !m_navigating || m_navigating(url);
        if ((scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) && m_openOutside)
            m_openOutside(url);
        return false;
    }

    QWebEnginePage *createWindow(WebWindowType) override { return new SameWindowPage(profile(), this, this); }

private:
    std::function<bool(const QUrl &)> m_navigating;
    std::function<void(const QUrl &)> m_openOutside;
};

class PaymentWindow final : public QWidget
{
public:
    PaymentWindow(const PaymentWindowOptions &options, QWidget *transientParent)
        : QWidget(transientParent ? transientParent->window() : nullptr, Qt::Window)
        , m_options(options)
        , m_back(toolButton(options.backIcon, options.backText))
        , m_forward(toolButton(options.forwardIcon, options.forwardText))
        , m_reload(toolButton(options.reloadIcon, options.reloadText))
        , m_close(toolButton(options.closeIcon, options.closeText))
        , m_address(new QLineEdit)
        , m_progress(new QProgressBar)
        , m_view(new QWebEngineView)
    {
        setObjectName(QStringLiteral("paymentWindow"));
        setAttribute(Qt::WA_DeleteOnClose, false);
        setLayoutDirection(options.direction);
        setWindowTitle(options.title);
        m_back->setObjectName(QStringLiteral("paymentWindowBack"));
        m_forward->setObjectName(QStringLiteral("paymentWindowForward"));
        m_reload->setObjectName(QStringLiteral("paymentWindowReload"));
        m_close->setObjectName(QStringLiteral("paymentWindowClose"));
        m_address->setObjectName(QStringLiteral("paymentWindowAddress"));
        m_address->setReadOnly(true);
        // An address reads left to right whatever the page's language.
        m_address->setLayoutDirection(Qt::LeftToRight);
        m_address->setFocusPolicy(Qt::ClickFocus);
        m_progress->setObjectName(QStringLiteral("paymentWindowProgress"));
        m_progress->setRange(0, 100);
        m_progress->setTextVisible(false);
        m_progress->setFixedHeight(3);

        auto *bar = new QHBoxLayout;
        bar->setContentsMargins(6, 4, 6, 4);
        bar->setSpacing(2);
        bar->addWidget(m_back);
        bar->addWidget(m_forward);
        bar->addWidget(m_reload);
        bar->addSpacing(4);
        bar->addWidget(m_address, 1);
        bar->addSpacing(4);
        bar->addWidget(m_close);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addLayout(bar);
        column->addWidget(m_progress);
        column->addWidget(m_view, 1);

        QWebEngineProfile *profile = privateProfile({});
        auto *page = new PaymentPage(profile, options, m_view);
        profile->setParent(page);
        QWebEngineSettings *settings = page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        // A gateway's pop-up (a bank's check) opens, in this window.
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
        m_view->setPage(page);

        connect(m_back, &QToolButton::clicked, this, &PaymentWindow::goBack);
        connect(m_forward, &QToolButton::clicked, m_view, &QWebEngineView::forward);
        connect(m_reload, &QToolButton::clicked, m_view, &QWebEngineView::reload);
        connect(m_close, &QToolButton::clicked, this, &QWidget::close);
        auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
        connect(back, &QShortcut::activated, this, &PaymentWindow::goBack);
        auto *forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
        connect(forward, &QShortcut::activated, m_view, &QWebEngineView::forward);
        auto *reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
        connect(reload, &QShortcut::activated, m_view, &QWebEngineView::reload);

        connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
            m_address->setText(url.toString());
            m_address->setCursorPosition(0);
            updateButtons();
        });
        connect(page, &QWebEnginePage::titleChanged, this, [this](const QString &title) {
            setWindowTitle(title.trimmed().isEmpty() ? m_options.title : title);
        });
        connect(page, &QWebEnginePage::loadStarted, this, [this] {
            m_progress->setValue(0);
            m_progress->setVisible(true);
        });
        connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) {
            m_progress->setValue(percent);
            if (m_options.progress)
                m_options.progress(percent);
        });
        connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
            m_progress->setVisible(false);
            if (m_options.progress)
                m_options.progress(100);
            updateButtons();
        });
        // A page whose renderer is gone can do nothing more: the window goes with it.
        connect(page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus, int) { close(); });

        placeOver(transientParent);
        updateButtons();
        show();
        page->load(options.address);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        if (m_reportedClosed)
            return;
        m_reportedClosed = true;
        m_view->stop();
        if (m_options.closed)
            m_options.closed();
    }

private:
    static QToolButton *toolButton(const QIcon &icon, const QString &text)
    {
        auto *button = new QToolButton;
        button->setAutoRaise(true);
        button->setIcon(icon);
        button->setIconSize(QSize(20, 20));
        button->setFixedSize(34, 34);
        button->setToolTip(text);
        button->setAccessibleName(text);
        if (icon.isNull())
            button->setText(text);
        return button;
    }

    void goBack()
    {
        if (m_view->history()->canGoBack())
            m_view->back();
        else
            close();
    }

    void updateButtons()
    {
        m_forward->setEnabled(m_view->history()->canGoForward());
    }

    // Laid over the window it belongs to, a margin of it still showing around.
    void placeOver(QWidget *transientParent)
    {
        QWidget *owner = transientParent ? transientParent->window() : nullptr;
        if (!owner) {
            resize(900, 700);
            return;
        }
        const QRect area = owner->geometry();
        const QSize size(qBound(320, area.width() - 48, 960), qBound(360, area.height() - 96, 760));
        setGeometry(QRect(QPoint(area.x() + (area.width() - size.width()) / 2,
                                 area.y() + (area.height() - size.height()) / 2),
                          size));
    }

    PaymentWindowOptions m_options;
    QToolButton *m_back;
    QToolButton *m_forward;
    QToolButton *m_reload;
    QToolButton *m_close;
    QLineEdit *m_address;
    QProgressBar *m_progress;
    QWebEngineView *m_view;
    bool m_reportedClosed = false;
};

class WebViewPlugin final : public QObject, public EmbeddedWebViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QorvelEmbeddedWebViewFactory_iid)
    Q_INTERFACES(EmbeddedWebViewFactory)

public:
    QWidget *create(const EmbeddedWebViewOptions &options, QWidget *parent) override
    {
        auto *view = new QWebEngineView(parent);
        QWebEngineProfile *profile = privateProfile(options.routeRequest);
        auto *page = new EmbedPage(profile, options, view);
        profile->setParent(page);
        QWebEngineSettings *settings = page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
        view->setPage(page);
        if (options.loaded) {
            // The address's own load is reported; later ones (a navigation refused and
            // sent to the browser) are not.
            auto connection = std::make_shared<QMetaObject::Connection>();
            const std::function<void(bool)> loaded = options.loaded;
            *connection = QObject::connect(page, &QWebEnginePage::loadFinished, view, [loaded, connection](bool ok) {
                QObject::disconnect(*connection);
                loaded(ok);
            });
        }
        page->load(options.address);
        return view;
    }

    QWidget *createPaymentWindow(const PaymentWindowOptions &options, QWidget *transientParent) override
    {
        return new PaymentWindow(options, transientParent);
    }
};

} // namespace

#include "web_view_plugin.moc"
