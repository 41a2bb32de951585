/*
 * Draws one status tab and passes a click on to the order controller. The button keeps no selected
 * flag: it compares its index with the controller's orderTypeIndex whenever it is asked or
 * painted. A click only calls setIndex(); the controller's changed signal then repaints the tabs
 * connected to it, the one left as well as the one chosen.
 */
#include "features/order/widgets/order_type_button.h"

#include "common/basewidget/cached_face.h"
#include "common/basewidget/widget_style.h"
#include "features/order/controllers/order_controller.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QPainter>

// The key is kept as a pointer and read again at a language change, so its text must outlive the
// button. Without a controller the tab draws as unselected and a click does nothing.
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

// Narrower than most labels need, so a tight row can squeeze its tabs; paintEvent() then shortens
// the text.
QSize OrderTypeButton::minimumSizeHint() const { return {40, kHeight}; }

void OrderTypeButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    RoundedFace face{size(), height() / 2.0 - 0.5, fillColor()};
    if (hasFocus()) {
        face.ring = WidgetStyle::primary(this);
        face.ring.setAlphaF(0.6f);
        face.ringWidth = 1.5;
        face.ringInset = 1;
    }
    p.drawPixmap(0, 0, m_face.pixmap(face, devicePixelRatioF()));
    // A long label in a narrow pill is cut rather than spilling over its neighbours.
    if (m_labelText != text() || m_labelWidth != width()) {
        m_labelText = text();
        m_labelWidth = width();
        // Leaves 6 free at either side: a pill 100 wide gives its label 88.
        m_label.setText(fontMetrics().elidedText(text(), Qt::ElideRight, width() - 12));
        m_label.setTextFormat(Qt::PlainText);
        QTextOption option;
        option.setTextDirection(layoutDirection());
        m_label.setTextOption(option);
        m_label.prepare(QTransform(), font());
    }
    p.setPen(labelColor());
    p.setFont(font());
    const QSizeF label = m_label.size();
    p.drawStaticText(QPointF((width() - label.width()) / 2.0, (height() - label.height()) / 2.0), m_label);
}

void OrderTypeButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setText(getTranslated(m_textKey));
        updateGeometry();
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        // No real width is -1, so the next paint lays the label out again. Font and direction are
        // not part of the comparison there.
        m_labelWidth = -1;
    } else if (event->type() == QEvent::PaletteChange) {
        // Colours are looked up at each paint, so a repaint is enough.
        update();
    }
}

#include "moc_order_type_button.cpp"
