#pragma once
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// The forced-update page: says this version is no longer supported and sends the
// user to the store link of the configuration. It has no way back.
class UpdateScreen final : public QWidget
{
    Q_OBJECT
public:
    // Opens a link outside the program; false when the system cannot.
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit UpdateScreen(QWidget *parent = nullptr);

    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    QPushButton *updateButton() const { return m_button; }

    // Only web links leave the program: a configuration must not make it run a
    // file, a script or another program's scheme.
    static bool isOpenableStoreLink(const QUrl &url);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateNow();
    void restyle();

    QLabel *m_picture;
    QLabel *m_title;
    QLabel *m_message;
    QPushButton *m_button;
    UrlOpener m_openUrl;
};
