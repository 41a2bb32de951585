/*
 * Shows one picture in the page and lets the user zoom and drag it. load() asks the image cache
 * once; its answer and progress signals fill m_image, m_failed and m_progress, from which
 * paintEvent() picks the picture, the failure mark or the progress ring. Wheel, pinch and double
 * click lead to setZoom(), which changes m_zoom and m_pan together so that the point under the
 * pointer stays in place. The drawn rectangle is worked out from the page size, m_zoom and m_pan
 * at paint time, and clampPan() keeps m_pan valid after zooming, dragging or resizing.
 */
#include "features/product_details/widgets/zoomable_image_page.h"

#include "common/basewidget/network_image_cache.h"
#include <cmath>
#include "common/basewidget/widget_style.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QPointer>
#include <QWheelEvent>

ZoomableImagePage::ZoomableImagePage(const QString &url, QWidget *parent) : QWidget(parent), m_url(url)
{
    setObjectName(QStringLiteral("zoomablePage"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
}

void ZoomableImagePage::load()
{
    if (m_requested)
        return;
    // Set before the outcome is known and not cleared again, so a later call does nothing even
    // after a failure.
    m_requested = true;
    if (!NetworkImageCache::isFetchable(m_url)) {
        m_failed = true;
        update();
        return;
    }
    NetworkImageCache *cache = NetworkImageCache::instance();
    connect(cache, &NetworkImageCache::downloadProgress, this, &ZoomableImagePage::onProgress);
    // The whole picture at its own size (bounded by the cache): zooming needs its detail.
    QPointer<ZoomableImagePage> self{this};
    cache->load(m_url, QSize(), ImageFit::contain, this, [self](const QImage &image) {
        // The answer can come after the page is destroyed; self is null by then and nothing is
        // touched.
        if (!self)
            return;
        self->m_image = image;
        self->m_failed = image.isNull();
        self->m_progress = image.isNull() ? 0 : 1;
        self->update();
    });
}

void ZoomableImagePage::onProgress(const QString &url, qint64 received, qint64 total)
{
    // The cache signals progress for other addresses too, and a picture already in place needs no
    // ring.
    if (url != m_url || !m_image.isNull())
        return;
    // An unknown total counts as 0, which also avoids dividing by zero; 300 of 1200 bytes give
    // 0.25.
    m_progress = total > 0 ? qBound(0.0, qreal(received) / qreal(total), 1.0) : 0.0;
    update();
}

QRectF ZoomableImagePage::fittedRect() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    // Dividing by the pixel ratio gives the size in page units. A small picture is enlarged as
    // well: 400 x 200 in an 800 x 800 page becomes 800 x 400, placed at (0, 200).
    const QSizeF own = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    const QSizeF fitted = own.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

QRectF ZoomableImagePage::shownRect() const
{
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty())
        return fitted;
    const QSizeF size = fitted.size() * m_zoom;
    const QPointF centre = fitted.center() + m_pan;
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void ZoomableImagePage::setZoom(qreal zoom, QPointF around)
{
    const qreal next = qBound(1.0, zoom, kMaxScale);
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty()) {
        // Without a picture or a page size there is nothing to anchor to, so only the factor is
        // kept.
        m_zoom = next;
        return;
    }
    // Keep the point under `around` where it is.
    const QPointF centre = fitted.center() + m_pan;
    // The point's distance from the centre, unscaled. With the centre at 400, zoom 1 and the
    // pointer at 600 it is 200; at zoom 2 the pan becomes 600 - 400 - 400 = -200, which puts the
    // point at 600 again.
    const QPointF fromCentre = (around - centre) / m_zoom;
    m_zoom = next;
    m_pan = around - fromCentre * m_zoom - fitted.center();
    clampPan();
    update();
}

void ZoomableImagePage::resetZoom()
{
    m_zoom = 1;
    m_pan = {};
    update();
}

void ZoomableImagePage::clampPan()
{
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty() || m_zoom <= 1.0) {
        m_pan = {};
        return;
    }
    const QSizeF size = fitted.size() * m_zoom;
    // Half of what sticks out of the page: 1600 wide in an 800 page may move 400 either way. A
    // side that fits gets 0 and stays centred.
    const qreal maxX = qMax(0.0, (size.width() - width()) / 2);
    const qreal maxY = qMax(0.0, (size.height() - height()) / 2);
    const QPointF offsetFromPage = fitted.center() - QPointF(width() / 2.0, height() / 2.0);
    m_pan.setX(qBound(-maxX, m_pan.x() + offsetFromPage.x(), maxX) - offsetFromPage.x());
    m_pan.setY(qBound(-maxY, m_pan.y() + offsetFromPage.y(), maxY) - offsetFromPage.y());
}

bool ZoomableImagePage::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture)
        return gestureEvent(static_cast<QGestureEvent *>(event));
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The value is a change relative to the present scale, so 0.1 multiplies the zoom by
            // 1.1.
            setZoom(m_zoom * (1.0 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

bool ZoomableImagePage::gestureEvent(QGestureEvent *event)
{
    if (auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture))) {
        // scaleFactor() is measured from the previous gesture event, which is why it multiplies
        // the current zoom.
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
            setZoom(m_zoom * pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
        event->accept(pinch);
        return true;
    }
    return false;
}

void ZoomableImagePage::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y();
    if (steps == 0) {
        event->ignore(); // sideways wheels page the gallery
        return;
    }
    // An exponential step makes equal turns cancel out: 120 units zoom in by about 1.2, and -120
    // undo it unless a limit was hit.
    setZoom(m_zoom * std::pow(1.0015, steps), event->position());
    event->accept();
}

void ZoomableImagePage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isZoomed())
        resetZoom();
    else
        setZoom(kDoubleClickScale, event->position());
}

void ZoomableImagePage::mousePressEvent(QMouseEvent *event)
{
    // Unzoomed, a drag belongs to the gallery, which pages.
    if (!isZoomed() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ZoomableImagePage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_pan += event->position() - m_dragFrom;
    // Moving the start along makes the next event add only its own step.
    m_dragFrom = event->position();
    clampPan();
    update();
}

void ZoomableImagePage::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    unsetCursor();
}

void ZoomableImagePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new page size changes how far the picture may be moved.
    clampPan();
}

void ZoomableImagePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull()) {
        painter.drawImage(shownRect(), m_image);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(width() / 2.0 - 16, height() / 2.0 - 16, 32, 32);
    if (m_failed) {
        painter.setPen(QPen(WidgetStyle::hintColor(this), 2));
        painter.drawEllipse(ring);
        painter.drawLine(ring.topLeft() + QPointF(8, 8), ring.bottomRight() - QPointF(8, 8));
        return;
    }
    // The share of the bytes received, 0 before the first ones.
    painter.setPen(QPen(QColor(128, 128, 128, 70), 3));
    painter.drawEllipse(ring);
    painter.setPen(QPen(WidgetStyle::primary(this), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree. The arc starts at the top, and the minus sign runs
    // it clockwise; half the bytes give -2880.
    painter.drawArc(ring, 90 * 16, -int(360 * 16 * m_progress));
}

#include "moc_zoomable_image_page.cpp"
