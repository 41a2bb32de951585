/*
 * Draws a text link on top of QAbstractButton, which supplies the click and key handling.
 * linkFont() feeds both sizeHint() and paintEvent(), so the measured and the drawn text agree.
 */
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QPainter>

LinkButton::LinkButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent), m_pixelSize(WidgetStyle::fontSizeDefault())
{
    setObjectName(QStringLiteral("linkButton"));
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LinkButton::setFontPixelSize(int pixels)
{
    m_pixelSize = pixels;
    // With a Fixed size policy the size hint decides the size, so the layout must be told, not
    // just the painting.
    updateGeometry();
    update();
}

QFont LinkButton::linkFont() const
{
    QFont f = WidgetStyle::font(m_pixelSize, QFont::DemiBold);
    f.setUnderline(true);
    return f;
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics fm(linkFont());
    // Leaves 4 pixels on each side: text 60 wide and 16 high asks for 68 by 24.
    return {fm.horizontalAdvance(text()) + 8, fm.height() + 8};
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Text without letters of its own (a phone number) reads in the link's direction.
    p.setLayoutDirection(layoutDirection());
    QColor color = WidgetStyle::schemePrimary(this);
    if (isDown())
        color = color.darker(120);
    p.setFont(linkFont());
    p.setPen(color);
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::secondary(this), 1.0, Qt::DotLine));
        // A one-pixel outline falls just past the right and bottom edges of its rectangle, hence
        // the shrinking.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void LinkButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

#include "moc_link_button_widget.cpp"
