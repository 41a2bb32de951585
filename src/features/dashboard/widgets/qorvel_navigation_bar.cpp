/*
 * Paints the floating card behind the bottom tabs and lays the tabs out in one row of equal
 * shares. The widget itself is translucent, so the content beneath shows around the card and
 * faintly through it.
 */
#include "features/dashboard/widgets/qorvel_navigation_bar.h"
#include "features/dashboard/widgets/navigation_item_painter.h"
#include "utill/color_resources.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

QorvelNavigationBar::QorvelNavigationBar(QWidget *parent) : NavigationBarBase(NavigationItemButton::Kind::bottom, parent)
{
    setObjectName(QStringLiteral("QorvelNavigationBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(10, 6, 10, 6);
    m_row->setSpacing(2);
}

void QorvelNavigationBar::placeButton(NavigationItemButton *button)
{
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Equal stretch shares the width evenly, whatever the label lengths.
    m_row->addWidget(button, 1);
}

void QorvelNavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = ColorResources::isDarkMode();
    // The larger inset at the bottom leaves room for the shadow, which is shifted down by 2.
    const QRectF card = QRectF(rect()).adjusted(3, 3, -3, -5);
    const qreal radius = card.height() / 2.0;
    // A soft teal shadow under the card.
    for (int i = 4; i >= 1; --i) {
        // Four faint layers, each a pixel larger than the next one drawn, overlap most near the
        // card, so the shadow fades outwards.
        QColor shadow = NavigationPaint::teal();
        shadow.setAlphaF(0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
    }
    QColor surface = dark ? QColor(0xFF1E2A33) : QColor(Qt::white);
    surface.setAlphaF(0.82);
    QColor outline = NavigationPaint::gold();
    outline.setAlphaF(0.32);
    p.setBrush(surface);
    p.setPen(QPen(outline, 1));
    p.drawRoundedRect(card, radius, radius);
}

#include "moc_qorvel_navigation_bar.cpp"
