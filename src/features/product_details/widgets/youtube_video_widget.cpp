/*
 * Shows a video through an embedded web view, or a button that opens the browser. The view is made
 * once, at the first show; showFallback takes over when there is no factory or the load reports
 * failure. Both paths emit sectionReady, so it can come twice: for the view, then for the button
 * that replaces it. A link that yields no video id leaves an empty embed address, and the section
 * stays at height 0 with nothing made.
 */
#include "features/product_details/widgets/youtube_video_widget.h"

#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/embedded_web_view.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"

#include <QDebug>
#include <algorithm>
#include <QPointer>
#include <QUrlQuery>

namespace {

YoutubeVideoWidget::RequestRoute &requestRoute()
{
    // One route shared by all these widgets. makeView reads it when it builds a view, so it has to
    // be set before the section first shows.
    static YoutubeVideoWidget::RequestRoute route;
    return route;
}

} // namespace

void YoutubeVideoWidget::setRequestRoute(RequestRoute route)
{
    requestRoute() = std::move(route);
}

QUrl YoutubeVideoWidget::embedAddress(const QString &url)
{
    const QString id = ProductDetailsController::youTubeVideoId(url);
    return id.isEmpty() ? QUrl() : QUrl(QStringLiteral("https://www.youtube.com/embed/") + id);
}

QUrl YoutubeVideoWidget::watchAddress(const QString &url)
{
    const QString id = ProductDetailsController::youTubeVideoId(url);
    if (id.isEmpty())
        return {};
    QUrl watch(QStringLiteral("https://www.youtube.com/watch"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), id);
    watch.setQuery(query);
    return watch;
}

YoutubeVideoWidget::YoutubeVideoWidget(const QString &url, QWidget *parent)
    : QWidget(parent), m_url(url), m_embed(embedAddress(url))
{
    setObjectName(QStringLiteral("youtubeVideo"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (m_embed.isEmpty())
        setFixedHeight(0);
}

int YoutubeVideoWidget::heightForWidth(int width) const
{
    if (m_embed.isEmpty())
        return 0;
    // The button's height counts only once the view is gone: its own plus 10 px above and 10 px
    // below. Otherwise 16:9 holds, so a width of 400 gives 225.
    if (m_fallback && !m_view)
        return m_fallback->sizeHint().height() + 20;
    return width * 9 / 16;
}

QSize YoutubeVideoWidget::sizeHint() const
{
    return {400, heightForWidth(400)};
}

void YoutubeVideoWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the widget reappears; the flag keeps a second view from
    // being made.
    if (!m_made && !m_embed.isEmpty()) {
        m_made = true;
        makeView();
    }
}

void YoutubeVideoWidget::makeView()
{
    EmbeddedWebViewFactory *factory = EmbeddedWebViews::factory();
    if (!factory) {
        qInfo().noquote() << "Video section without the web view:" << EmbeddedWebViews::unavailableReason();
        showFallback();
        return;
    }
    EmbeddedWebViewOptions options;
    options.address = m_embed;
    options.openOutside = [](const QUrl &link) { UrlOpener::open(link); };
    // The load result may arrive after this widget has been destroyed; the QPointer is then null
    // and the result is dropped.
    QPointer<YoutubeVideoWidget> self(this);
    options.loaded = [self](bool ok) {
        if (self && !ok)
            self->showFallback();
    };
    options.routeRequest = requestRoute();
    m_view = factory->create(options, this);
    m_view->setGeometry(rect());
    m_view->show();
    emit sectionReady();
}

void YoutubeVideoWidget::showFallback()
{
    if (m_view) {
        m_view->hide();
        // This can run inside the view's own loaded callback, so deletion waits for the event
        // loop. The pointer is cleared at once, since heightForWidth would otherwise go on
        // answering with the 16:9 height.
        m_view->deleteLater();
        m_view = nullptr;
    }
    if (!m_fallback) {
        m_fallback = new CustomButton({}, this);
        m_fallback->setObjectName(QStringLiteral("watchVideoInBrowser"));
        m_fallback->setButtonLabel(getTranslated("watch_video_in_browser"));
        const QUrl watch = watchAddress(m_url);
        m_fallback->setOnTap([watch] { UrlOpener::open(watch); });
    }
    m_fallback->show();
    // Places the button without a real resize; the null event tells resizeEvent to leave out the
    // base class. updateGeometry then has the layout ask for the new height.
    resizeEvent(nullptr);
    updateGeometry();
    emit sectionReady();
}

void YoutubeVideoWidget::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
    if (m_fallback) {
        // At least 220 px wide, yet leaving 16 px on each side: in 400 px a button hinting 180
        // gets 220 and starts at x = 90, while in 240 px it shrinks to 208.
        const int w = std::min(width() - 32, std::max(220, m_fallback->sizeHint().width()));
        m_fallback->setGeometry((width() - w) / 2, 10, w, CustomButton::kHeight);
    }
}

#include "moc_youtube_video_widget.cpp"
