/*
 * Shows one asset picture in a widget whose fixed size comes from the parameters and the picture's
 * own proportions. A new path fixes the size again, while a new colour only repaints, and the
 * picture is rendered at paint time for the current size and pixel ratio.
 */
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/asset_picture.h"

#include <QPainter>

CustomAssetImageWidget::CustomAssetImageWidget(const QString &path, const Params &params, QWidget *parent)
    : QWidget(parent), m_path(path), m_params(params)
{
    setObjectName(QStringLiteral("customAssetImage"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    updateSize();
}

void CustomAssetImageWidget::setPath(const QString &path)
{
    m_path = path;
    updateSize();
    update();
}

void CustomAssetImageWidget::setColor(std::optional<QColor> color)
{
    m_params.color = color;
    update();
}

QSize CustomAssetImageWidget::sizeHint() const
{
    const int h = qMax(0, m_params.height);
    if (m_params.width)
        return {qMax(0, *m_params.width), h};
    const QSize own = AssetPicture::intrinsicSize(m_path);
    // A picture without a usable size gets a square, which also avoids dividing by zero below.
    if (own.isEmpty())
        return {h, h};
    // A 200 by 100 picture at height 30 becomes 200 * 30 / 100 = 60 wide. The floor of 1 keeps a
    // very narrow picture from rounding down to no width.
    return {qMax(1, own.width() * h / own.height()), h};
}

void CustomAssetImageWidget::updateSize()
{
    setFixedSize(sizeHint());
}

QPixmap CustomAssetImageWidget::rendered() const
{
    return AssetPicture::render(m_path, size(), m_params.color, m_params.fit, devicePixelRatioF());
}

void CustomAssetImageWidget::paintEvent(QPaintEvent *)
{
    const QPixmap picture = rendered();
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(rect(), picture);
}

#include "moc_custom_asset_image_widget.cpp"
