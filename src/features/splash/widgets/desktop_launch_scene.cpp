/*
 * Paints the launch frame in layers: a gradient over the whole widget, then a square picture with
 * faded corners, with the brand name as a child label above both. The geometry helpers are static
 * and work from a size alone, so the square can be computed before any widget exists. One static
 * function scales and masks; its result is kept with the picture's cache key, and painting
 * rebuilds it when picture, size or pixel ratio no longer match.
 */
#include "features/splash/widgets/desktop_launch_scene.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kPictureHeightShare = 0.68;
constexpr qreal kPictureWidthShare = 0.58;
// Alignments run from -1 (top) to 1 (bottom).
constexpr qreal kPictureAlignment = -0.08;
constexpr qreal kBrandNameAlignment = 0.78;
// The mask's radius is a share of the square's side; the picture stays fully visible up
// to kMaskSolidStop of that radius and is gone at its end, so the corners vanish.
constexpr qreal kMaskRadius = 0.7;
constexpr qreal kMaskSolidStop = 0.62;

constexpr QRgb kBrandGold = 0xFFC9AE53;
constexpr QRgb kBrandShadow = 0x990D5670;
constexpr qreal kBrandShadowBlur = 8;
constexpr int kBrandPointSize = 28;

// Maps an alignment to a share of the free space: -1 gives 0, 0 gives half, 1 gives all of it.
// With 256 free and -0.08 the offset is 256 * 0.92 / 2 = 117.76.
qreal alignedOffset(qreal free, qreal alignment) { return free * (1 + alignment) / 2; }

// The part of an image of size `image` that covers `target` when scaled uniformly.
QRectF coverSource(const QSize &image, const QSizeF &target)
{
    // The larger ratio wins, so both sides are covered and the excess is cropped evenly. A
    // 1920x1080 image on a 540x540 target scales by 0.5, which leaves 1080x1080 visible, starting
    // at x = 420.
    const qreal scale = std::max(target.width() / image.width(), target.height() / image.height());
    const QSizeF visible(target.width() / scale, target.height() / scale);
    return QRectF(QPointF((image.width() - visible.width()) / 2, (image.height() - visible.height()) / 2),
                  visible);
}
} // namespace

DesktopLaunchScene::DesktopLaunchScene(QWidget *parent)
    : QWidget(parent)
{
    // Qt skips erasing the background, so paintEvent() has to fill every pixel it is asked for;
    // the gradient does that.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_brandName = new QLabel(QStringLiteral("Qorvel"), this);
    m_brandName->setObjectName(QStringLiteral("splash-brand-name"));
    // The brand is a Latin word-mark: it never mirrors with an Arabic interface.
    m_brandName->setLayoutDirection(Qt::LeftToRight);
    m_brandName->setAlignment(Qt::AlignCenter);
    m_brandName->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font(QStringLiteral("Cairo"));
    font.setPointSize(kBrandPointSize);
    font.setWeight(QFont::DemiBold);
    m_brandName->setFont(font);
    QPalette palette = m_brandName->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kBrandGold));
    m_brandName->setPalette(palette);
    auto *shadow = new QGraphicsDropShadowEffect(m_brandName);
    shadow->setColor(QColor::fromRgba(kBrandShadow));
    shadow->setBlurRadius(kBrandShadowBlur);
    shadow->setOffset(0, 0);
    m_brandName->setGraphicsEffect(shadow);
    placeBrandName();
}

void DesktopLaunchScene::setPicture(const QImage &picture)
{
    // Copies of one image share a cache key, so setting the same picture again costs no repaint
    // and keeps the masked copy.
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    m_masked = QImage();
    update(pictureRect(size()));
}

void DesktopLaunchScene::setPicture(const QImage &picture, const QImage &masked)
{
    // This has to run first: it drops the old masked copy when the picture changes, and would
    // otherwise drop the one stored below.
    setPicture(picture);
    if (!masked.isNull() && !picture.isNull()) {
        m_masked = masked;
        m_maskedKey = picture.cacheKey();
    }
}

QRect DesktopLaunchScene::pictureRect(const QSize &area)
{
    // The tighter of the two shares sets the side. In a 1000x800 area that is min(544, 580) = 544,
    // placed at x = 228, y = 118.
    const qreal side = std::min(kPictureHeightShare * area.height(), kPictureWidthShare * area.width());
    if (side <= 0)
        return {};
    const qreal x = alignedOffset(area.width() - side, 0);
    const qreal y = alignedOffset(area.height() - side, kPictureAlignment);
    const int roundedSide = qRound(side);
    return QRect(qRound(x), qRound(y), roundedSide, roundedSide);
}

QRect DesktopLaunchScene::brandNameRect(const QSize &area, const QSize &textSize)
{
    const qreal x = alignedOffset(area.width() - textSize.width(), 0);
    const qreal y = alignedOffset(area.height() - textSize.height(), kBrandNameAlignment);
    return QRect(QPoint(qRound(x), qRound(y)), textSize);
}

void DesktopLaunchScene::placeBrandName()
{
    m_brandName->setGeometry(brandNameRect(size(), m_brandName->sizeHint()));
}

void DesktopLaunchScene::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBrandName();
}

QImage DesktopLaunchScene::maskedPicture(const QImage &picture, const QSize &side, qreal devicePixelRatio)
{
    if (picture.isNull() || side.isEmpty())
        return {};
    // Allocated in device pixels, then tagged with the ratio so that painting goes on in logical
    // units: a side of 544 at ratio 2 gives 1088x1088 pixels.
    QImage layer(side * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatio);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(QPointF(0, 0), QSizeF(side));
    painter.drawImage(target, picture, coverSource(picture.size(), target.size()));

    // For a side of 544 the radius is 380.8 and the fade starts at 236.1. The corners lie 384.7
    // from the centre, just past the end; the middles of the edges, at 272, are only partly faded.
    const qreal radius = kMaskRadius * std::min(target.width(), target.height());
    QRadialGradient mask(target.center(), radius);
    mask.setColorAt(0, Qt::black);
    mask.setColorAt(kMaskSolidStop, Qt::black);
    mask.setColorAt(1, Qt::transparent);
    // Keeps what is already drawn, multiplied by the mask's alpha; the gradient's black never
    // shows.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(target, mask);
    return layer;
}

void DesktopLaunchScene::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());

    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0.0, QColor::fromRgba(0xFFB6A451));
    background.setColorAt(0.3, QColor::fromRgba(0xFF648475));
    background.setColorAt(0.65, QColor::fromRgba(0xFF1B5B70));
    background.setColorAt(1.0, QColor::fromRgba(0xFF102D40));
    painter.fillRect(rect(), background);

    const QRect square = pictureRect(size());
    if (m_picture.isNull() || square.isEmpty() || !event->region().intersects(square))
        return;
    // Scaling and masking cost far more than the rest of the scene: done once per
    // picture and size, not again for every region that is repainted (a spinner above
    // the scene repaints a small part of it many times a second).
    const qreal ratio = devicePixelRatioF();
    // A copy prepared for another window size or screen ratio fails this test and is rebuilt here,
    // so a wrong guess costs time but not a wrong picture.
    if (m_masked.isNull() || m_maskedKey != m_picture.cacheKey() || m_masked.deviceIndependentSize() != QSizeF(square.size())
        || m_masked.devicePixelRatio() != ratio) {
        m_masked = maskedPicture(m_picture, square.size(), ratio);
        m_maskedKey = m_picture.cacheKey();
    }
    painter.drawImage(square.topLeft(), m_masked);
}

#include "moc_desktop_launch_scene.cpp"
