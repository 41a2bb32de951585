#pragma once
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class CustomButton;

// The product's video on its page: the video service's embedding page for the link's
// video id (never the server's link itself), made when the section first shows, as
// wide as the column and 16:9. Other pages the embed tries to open go to the browser.
// Where the web engine cannot run (missing, or as root with its sandbox on) or the
// embed fails to load, a button opens the video in the browser instead.
class YoutubeVideoWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit YoutubeVideoWidget(const QString &url, QWidget *parent = nullptr);

    // The embedding address for a link that passes the video link test; empty otherwise.
    static QUrl embedAddress(const QString &url);
    // The video's own page, opened by the fallback button.
    static QUrl watchAddress(const QString &url);

    QWidget *webView() const { return m_view; }
    CustomButton *fallbackButton() const { return m_fallback; }

    // For tests: sees every request the views make and says where it goes (an empty
    // address blocks it). None: all go out.
    using RequestRoute = std::function<QUrl(const QUrl &)>;
    static void setRequestRoute(RequestRoute route);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    // The web view has been made (or the fallback shown instead).
    void sectionReady();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeView();
    void showFallback();

    QString m_url;
    QUrl m_embed;
    QPointer<QWidget> m_view;
    CustomButton *m_fallback = nullptr;
    bool m_made = false;
};
