#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/network_image_cache.h"
#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/widget_style.h"
#include "data/model/image_full_url.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <cmath>

CustomImageWidget::CustomImageWidget(const QString &image, const Params &params, QWidget *parent)
    : QWidget(parent), m_params(params), m_shimmer(new ShimmerWidget(this))
{
    setObjectName(QStringLiteral("customImage"));
    if (m_params.width && m_params.height)
        setFixedSize(qMax(0, *m_params.width), qMax(0, *m_params.height));
    else if (m_params.width)
        setFixedWidth(qMax(0, *m_params.width));
    else if (m_params.height)
        setFixedHeight(qMax(0, *m_params.height));
    m_shimmer->setCornerRadius(m_params.radius);
    setImage(image);
}

CustomImageWidget::CustomImageWidget(const ImageFullUrl &image, const Params &params, QWidget *parent)
    : CustomImageWidget(image.pathOrEmpty(), params, parent)
{
}

void CustomImageWidget::setImage(const QString &image)
{
    m_url = image.trimmed();
    m_picture = QImage();
    m_requestedBox = QSize();
    m_requestInFlight = false;
    if (!NetworkImageCache::isFetchable(m_url)) {
        setState(State::failed);
        return;
    }
    const QImage hit = NetworkImageCache::instance()->cached(m_url, targetBox(), m_params.fit);
    if (!hit.isNull()) {
        m_requestedBox = targetBox();
        m_picture = hit;
        setState(State::loaded);
        return;
    }
    setState(State::loading);
    if (isVisible())
        scheduleLoad();
}

void CustomImageWidget::setFit(ImageFit fit)
{
    if (m_params.fit == fit)
        return;
    m_params.fit = fit;
    // The picture is decoded for its fit: ask again.
    setImage(m_url);
}

void CustomImageWidget::setCornerRadius(qreal radius)
{
    m_params.radius = radius;
    m_shimmer->setCornerRadius(radius);
    update();
}

QSize CustomImageWidget::sizeHint() const
{
    QSize hint(m_params.width.value_or(64), m_params.height.value_or(64));
    if (!m_picture.isNull() && (!m_params.width || !m_params.height)) {
        const QSize own = (QSizeF(m_picture.size()) / m_picture.devicePixelRatio()).toSize();
        if (!m_params.width && m_params.height && own.height() > 0)
            hint.setWidth(own.width() * *m_params.height / own.height());
        else if (m_params.width && !m_params.height && own.width() > 0)
            hint.setHeight(own.height() * *m_params.width / own.width());
        else if (!m_params.width && !m_params.height)
            hint = own;
    }
    return hint;
}

QSize CustomImageWidget::targetBox() const
{
    const QSize logical(m_params.width.value_or(width()), m_params.height.value_or(height()));
    if (logical.width() <= 1 || logical.height() <= 1)
        return {};
    return (QSizeF(logical) * devicePixelRatioF()).toSize();
}

void CustomImageWidget::setState(State state)
{
    const bool changed = m_state != state;
    m_state = state;
    m_shimmer->setVisible(state == State::loading);
    m_shimmer->setGeometry(rect());
    update();
    if (changed)
        Q_EMIT stateChanged(state);
}

void CustomImageWidget::scheduleLoad()
{
    // The box is known once the layout has placed the view; asking then decodes the
    // picture at the size it is drawn at.
    if (m_loadScheduled)
        return;
    m_loadScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_loadScheduled = false;
        load();
    });
}

void CustomImageWidget::load()
{
    if (!NetworkImageCache::isFetchable(m_url) || m_state == State::failed)
        return;
    const QSize box = targetBox();
    // A picture already decoded for a box about this size is good enough: resizing a
    // little must not decode it again.
    if (m_state == State::loaded
        && (box.isEmpty()
            || (!m_requestedBox.isEmpty() && box.width() <= m_requestedBox.width() * 5 / 4
                && box.height() <= m_requestedBox.height() * 5 / 4)))
        return;
    if (m_requestInFlight && box == m_requestedBox)
        return;
    m_requestedBox = box;
    m_requestInFlight = true;
    const QString url = m_url;
    NetworkImageCache::instance()->load(url, box, m_params.fit, this, [this, url, box](const QImage &image) {
        onLoaded(url, box, image);
    });
}

void CustomImageWidget::onLoaded(const QString &url, QSize box, const QImage &image)
{
    // An answer for an address or a box this view no longer shows is stale.
    if (url != m_url || box != m_requestedBox)
        return;
    m_requestInFlight = false;
    if (image.isNull()) {
        if (m_picture.isNull())
            setState(State::failed);
        return;
    }
    m_picture = image;
    m_picture.setDevicePixelRatio(devicePixelRatioF());
    setState(State::loaded);
    updateGeometry();
}

void CustomImageWidget::paintEvent(QPaintEvent *)
{
    if (m_state == State::loading)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (m_state == State::loaded && m_params.radius > 0 && 2 * std::ceil(m_params.radius) < height()) {
        // Only the rows of the rounded corners are drawn through a rounded clip; the rows
        // between them are a plain rectangle, copied. A rounded clip over the whole
        // picture turns every row into antialiased spans, which the raster painter hands
        // to other threads and waits for, in every frame that shows the picture.
        const int corner = qMin(height() / 2, int(std::ceil(m_params.radius)));
        p.save();
        p.setClipRect(QRect(0, corner, width(), height() - 2 * corner));
        ImageFitting::paint(p, box, m_picture, m_params.fit);
        p.restore();
        const QRectF ends[] = {QRectF(0, 0, width(), 2 * corner), QRectF(0, height() - 2 * corner, width(), 2 * corner)};
        const QRect bands[] = {QRect(0, 0, width(), corner), QRect(0, height() - corner, width(), corner)};
        for (int i = 0; i < 2; ++i) {
            // The corners of a rounded box of the same width and radius, only as tall as
            // the two ends: the same edge, over a few rows.
            QPainterPath end;
            end.addRoundedRect(ends[i], m_params.radius, m_params.radius);
            p.save();
            p.setClipRect(bands[i]);
            p.setClipPath(end, Qt::IntersectClip);
            ImageFitting::paint(p, box, m_picture, m_params.fit);
            p.restore();
        }
        return;
    }
    if (m_params.radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, m_params.radius, m_params.radius);
        p.setClipPath(clip);
    }
    if (m_state == State::loaded) {
        ImageFitting::paint(p, box, m_picture, m_params.fit);
        return;
    }
    const QPixmap fallback =
        AssetPicture::render(m_params.placeholder, size(), std::nullopt, ImageFit::cover, devicePixelRatioF());
    if (WidgetStyle::isDark(this)) {
        // The fallback picture is drawn for light pages: dimmed, it does not glare.
        p.fillRect(rect(), WidgetStyle::shimmerBase(this));
        p.setOpacity(0.35);
    }
    p.drawPixmap(rect(), fallback);
}

void CustomImageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_shimmer->setGeometry(rect());
    if (NetworkImageCache::isFetchable(m_url) && isVisible())
        scheduleLoad();
}

void CustomImageWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (NetworkImageCache::isFetchable(m_url))
        scheduleLoad();
}

void CustomImageWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

#include "moc_custom_image_widget.cpp"
