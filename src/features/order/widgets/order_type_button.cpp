#include "features/order/widgets/order_type_button.h"

#include "common/basewidget/widget_style.h"
#include "features/order/controllers/order_controller.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QPainter>

OrderTypeButton::OrderTypeButton(const char *textKey, int index, OrderController *orders, QWidget *parent)
    : QAbstractButton(parent), m_textKey(textKey), m_index(index), m_orders(orders)
{
    setObjectName(QStringLiteral("orderTypeButton%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
    setText(getTranslated(m_textKey));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_orders)
            m_orders->setIndex(m_index);
    });
    if (m_orders)
        connect(m_orders, &ChangeNotifier::changed, this, qOverload<>(&QWidget::update));
}

bool OrderTypeButton::isSelected() const { return m_orders && m_orders->orderTypeIndex == m_index; }

QColor OrderTypeButton::fillColor() const
{
    if (isSelected())
        return ColorResources::getPrimary();
    QColor wash = WidgetStyle::primary(this);
    wash.setAlphaF(0.07f);
    return wash;
}

QColor OrderTypeButton::labelColor() const
{
    return isSelected() ? WidgetStyle::theme(this).highlightColor : ColorResources::getReviewRattingColor();
}

QSize OrderTypeButton::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 24, kHeight};
}

QSize OrderTypeButton::minimumSizeHint() const { return {40, kHeight}; }

void OrderTypeButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(box, radius, radius);
    if (hasFocus()) {
        QColor ring = WidgetStyle::primary(this);
        ring.setAlphaF(0.6f);
        p.setPen(QPen(ring, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    p.setPen(labelColor());
    p.setFont(font());
    // A long label in a narrow pill is cut rather than spilling over its neighbours.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, width() - 12);
    p.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignCenter, shown);
}

void OrderTypeButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setText(getTranslated(m_textKey));
        updateGeometry();
    } else if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

#include "moc_order_type_button.cpp"
