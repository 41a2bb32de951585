#pragma once
#include <QImage>
#include <QPointF>
#include <QWidget>

class QGestureEvent;

// One picture of the full-screen gallery: first shown whole, then zoomed by the wheel,
// a pinch or a double click, and moved by dragging while zoomed. While the picture
// downloads it shows a ring of the bytes received so far.
class ZoomableImagePage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kMaxScale = 5.0;
    static constexpr qreal kDoubleClickScale = 2.5;

    explicit ZoomableImagePage(const QString &url, QWidget *parent = nullptr);

    // Asks the image cache for the picture; pages far from the one on show never ask.
    void load();
    QString url() const { return m_url; }
    bool isLoaded() const { return !m_image.isNull(); }
    bool hasFailed() const { return m_failed; }
    // Received / expected, 0 before the first bytes or while the size is unknown.
    qreal progress() const { return m_progress; }
    // 1 is the whole picture inside the page.
    qreal zoom() const { return m_zoom; }
    bool isZoomed() const { return m_zoom > 1.001; }
    void setZoom(qreal zoom, QPointF around);
    void resetZoom();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF fittedRect() const;
    QRectF shownRect() const;
    void clampPan();
    void onProgress(const QString &url, qint64 received, qint64 total);
    bool gestureEvent(QGestureEvent *event);

    QString m_url;
    QImage m_image;
    bool m_requested = false;
    bool m_failed = false;
    qreal m_progress = 0;
    qreal m_zoom = 1;
    QPointF m_pan; // the shown picture's offset from the fitted one, in pixels
    QPointF m_dragFrom;
    bool m_dragging = false;
};
