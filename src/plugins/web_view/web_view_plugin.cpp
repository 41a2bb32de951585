// The web engine's side of EmbeddedWebViewFactory, built as a plugin of its own.
#include "common/basewidget/embedded_web_view.h"

#include <QObject>
#include <QPointer>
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

class WebViewPlugin final : public QObject, public EmbeddedWebViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QorvelEmbeddedWebViewFactory_iid)
    Q_INTERFACES(EmbeddedWebViewFactory)

public:
    QWidget *create(const EmbeddedWebViewOptions &options, QWidget *parent) override
    {
        auto *view = new QWebEngineView(parent);
        // Off the record: no cookies, cache or history on disk; one profile per view so
        // its watch belongs to it alone. The profile is the page's child: it goes once
        // the page has gone, as the engine wants.
        auto *profile = new QWebEngineProfile;
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setUrlRequestInterceptor(new RequestWatch(options.routeRequest, profile));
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
};

} // namespace

#include "web_view_plugin.moc"
