#pragma once
#include <QTextBrowser>

// A text of the shop's own (policies, about us) shown as HTML. The text comes from the
// backend, so it reaches nothing on its own: links leave only through UrlOpener (web,
// mail and telephone links), and pictures load only over http(s) through the image
// cache, never from a local file or another resource.
class HtmlTextBrowser final : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HtmlTextBrowser(QWidget *parent = nullptr);

    void setContent(const QString &html);
    QVariant loadResource(int type, const QUrl &name) override;

    // Opens a link the way a tap on it does.
    void activateLink(const QUrl &url);

private:
    void pictureArrived(const QUrl &name, const QImage &image);
};
