#pragma once
#include "core/config/announcement.h"

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <chrono>
#include <optional>

class MarqueeWidget;
class QLabel;
class QToolButton;
class ShopConfiguration;

// The configuration's announcement as a bar across the page: the text scrolling to its
// end and back in the announced colours, and a button that closes the bar for the rest
// of the run.
class AnnouncementWidget final : public QFrame
{
    Q_OBJECT
public:
    struct Colors
    {
        QColor background;
        QColor text;
    };

    explicit AnnouncementWidget(const Announcement &announcement, QWidget *parent = nullptr);

    const Announcement &announcement() const { return m_announcement; }
    MarqueeWidget *marquee() const { return m_marquee; }
    QLabel *textLabel() const { return m_text; }
    QToolButton *closeButton() const { return m_close; }
    Colors colors() const { return m_colors; }

    // How long each way the text takes: 0.15 s per UTF-16 code unit, rounded up to
    // whole seconds.
    static std::chrono::seconds scrollDuration(const QString &text);

    // An announced colour: "#RRGGBB", or "#RGB" in the short form style sheets know.
    // Anything else (missing, other lengths, not hexadecimal) gives none.
    static std::optional<QColor> readColor(const std::optional<QString> &text);
    // The bar's colours: the announced pair when both read; otherwise `primary` with
    // white text, so that a half-readable pair never leaves the text invisible.
    static Colors colorsOf(const Announcement &announcement, const QColor &primary);

    // True when a home places the bar for this record: status "1", an announcement text
    // (an empty one too: the shop's colours and the close button), and the switch on.
    static bool isPlaced(const std::optional<Announcement> &announcement, bool switchOn);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();

    Announcement m_announcement;
    Colors m_colors;
    QLabel *m_text;
    MarqueeWidget *m_marquee;
    QToolButton *m_close;
};

// Where a home shows the announcement bar: follows the shop's configuration and shows the bar
// while the configuration places it, nothing otherwise. A closed bar goes at once.
class AnnouncementHolder final : public QWidget
{
    Q_OBJECT
public:
    explicit AnnouncementHolder(QWidget *parent = nullptr);

    // The bar shown now, or null.
    AnnouncementWidget *bar() const { return m_bar; }

Q_SIGNALS:
    // The bar came or went: the holder's height changed.
    void barChanged();

private:
    void redraw();

    QPointer<ShopConfiguration> m_splash;
    QPointer<AnnouncementWidget> m_bar;
};
