/*
 * Paints a clickable tile in layers: the picture and its veil clipped to a rounded box, then the
 * dashed frame along that box, then a focus ring outside it.
 */
#include "common/basewidget/add_picture_tile.h"

#include "common/basewidget/widget_style.h"

#include <QPainter>
#include <QPainterPath>

AddPictureTile::AddPictureTile(Params params, QWidget *parent) : QAbstractButton(parent), m_params(std::move(params))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_picture = QPixmap(WidgetStyle::assetPath(QStringLiteral("assets/images/placeholder_1x1.png")));
}

QPen AddPictureTile::framePen() const
{
    const QColor colour = m_params.frameColor ? m_params.frameColor(this) : WidgetStyle::primary(this);
    QPen pen(colour, m_params.strokeWidth);
    // A stroke of 0 is Qt's one-pixel cosmetic pen, so the divisor becomes 1. With stroke 2, dash
    // 10 and gap 5 give the pattern {5, 2.5}.
    const qreal width = m_params.strokeWidth > 0 ? m_params.strokeWidth : 1.0;
    pen.setDashPattern({m_params.dashLength / width, m_params.gapLength / width});
    return pen;
}

void AddPictureTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the stroke falls outside the path, so a stroke of 4 needs an inset of 2 to stay within
    // the widget.
    const qreal inset = qMax<qreal>(1.0, m_params.strokeWidth / 2);
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath clip;
    clip.addRoundedRect(box, m_params.cornerRadius, m_params.cornerRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(box.toRect(), m_picture);
    if (m_params.veilColor)
        painter.fillRect(box, m_params.veilColor(this));
    // With the clip still on, the outer half of the frame's stroke would be cut away.
    painter.setClipping(false);
    painter.setPen(framePen());
    painter.drawPath(clip);
    if (hasFocus()) {
        QPen focus(WidgetStyle::primary(this), 1);
        painter.setPen(focus);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_params.cornerRadius + 1,
                                m_params.cornerRadius + 1);
    }
}

#include "moc_add_picture_tile.cpp"
