#include "features/cart/widgets/cart_group_widget.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

CartGroupWidget::CartGroupWidget(QString cartGroupId, QWidget *parent)
    : QWidget(parent), m_groupId(std::move(cartGroupId)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("CartGroupWidget"));
    m_layout->setContentsMargins(10, 8, 10, 10);
    m_animation.setDuration(kColourMs);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_colour = value.value<QColor>();
        update();
    });
}

void CartGroupWidget::setBody(QWidget *body)
{
    if (m_body) {
        // A hidden widget hands its focus on along the focus chain, and the scroll area
        // then scrolls to whichever widget took it (the list's top): the tile keeps it.
        const QWidget *focused = QApplication::focusWidget();
        if (focused && m_body->isAncestorOf(focused))
            setFocus(Qt::OtherFocusReason);
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    if (m_body) {
        m_layout->addWidget(m_body);
        // Shown with the tile now, not once the event loop turns.
        m_body->show();
    }
}

void CartGroupWidget::setColour(const QColor &colour)
{
    if (colour == m_target)
        return;
    m_target = colour;
    if (!m_colour.isValid()) {
        m_colour = colour;
        update();
        return;
    }
    m_animation.stop();
    m_animation.setStartValue(m_colour);
    m_animation.setEndValue(colour);
    m_animation.start();
}

void CartGroupWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

#include "moc_cart_group_widget.cpp"
