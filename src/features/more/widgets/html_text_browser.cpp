/*
 * Shows HTML and handles by itself what the text refers to: a clicked link goes to UrlOpener, and
 * a picture is asked of the image cache. The document first gets an empty answer for a picture and
 * is laid out without it; when the image arrives it is added and the text laid out again.
 */
#include "features/more/widgets/html_text_browser.h"

#include "common/basewidget/network_image_cache.h"
#include "helper/url_opener.h"

#include <QImage>
#include <QPointer>
#include <QTextDocument>

HtmlTextBrowser::HtmlTextBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // Links never navigate inside the page nor through the system on their own.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlTextBrowser::activateLink);
}

void HtmlTextBrowser::setContent(const QString &html)
{
    setHtml(html);
}

void HtmlTextBrowser::activateLink(const QUrl &url)
{
    UrlOpener::open(url);
}

QVariant HtmlTextBrowser::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    const QString address = name.toString();
    if (!NetworkImageCache::isFetchable(address))
        return {};
    // The image may arrive after the browser is gone, so the callback checks a guarded pointer.
    QPointer<HtmlTextBrowser> self(this);
    NetworkImageCache::instance()->load(address, QSize(), ImageFit::scaleDown, this,
                                        [self, name](const QImage &image) {
                                            if (self)
                                                self->pictureArrived(name, image);
                                        });
    return {};
}

void HtmlTextBrowser::pictureArrived(const QUrl &name, const QImage &image)
{
    if (image.isNull())
        return;
    // Stored under the same URL the text uses, so the next layout finds it in the document instead
    // of asking loadResource again.
    document()->addResource(QTextDocument::ImageResource, name, image);
    // Lay the text out again now that the picture has its size.
    document()->markContentsDirty(0, document()->characterCount());
}

#include "moc_html_text_browser.cpp"
