#pragma once
#include <QObject>
#include <QPainterPath>
#include <QVariantAnimation>

class QPainter;
class QWidget;

// The light band that sweeps across a loading placeholder. A placeholder (the host)
// owns one, and every grey box drawn inside it, by the host itself or by any widget
// below it (a card in a carousel), takes its colours from that one band: one timer
// per placeholder however many boxes it draws, and one band crossing them all in step.
//
// The band moves only while the host is shown and the system allows animations; a
// hidden placeholder stands still and asks for no repaint.
class ShimmerBand final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 1400;

    explicit ShimmerBand(QWidget *host);

    QWidget *host() const { return m_host; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    // Where the band stands, 0 (before the start edge) to 1 (past the end edge).
    qreal progress() const { return m_progress; }
    // How many steps the band has taken since it was made.
    int frames() const { return m_frames; }

    // The band of the nearest placeholder holding `widget` (the widget itself included),
    // or null outside any.
    static ShimmerBand *of(const QWidget *widget);

    // Fills `shape`, in the coordinates of `on` (the widget being painted), with the
    // placeholder's box colour and the band where it crosses the shape. Without a band
    // around `on` the box stays plain.
    static void fill(QPainter &painter, const QWidget *on, const QPainterPath &shape);
    static void fillRect(QPainter &painter, const QWidget *on, const QRectF &rect, qreal radius = 4.0);
    static void fillEllipse(QPainter &painter, const QWidget *on, const QRectF &rect);

    // A card behind boxes: the theme's card colour, corners rounded `radius`, with an
    // optional soft grey shadow below it.
    static void paintCard(QPainter &painter, const QWidget *on, const QRectF &rect, qreal radius = 10.0,
                          bool shadow = true);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintBand(QPainter &painter, const QWidget *on, const QPainterPath &shape) const;
    void updateAnimation();

    QWidget *m_host;
    QVariantAnimation m_animation;
    qreal m_progress = 0.0;
    int m_frames = 0;
};
