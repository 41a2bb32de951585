/*
 * Lays a shaded shape with a text over the logo that is its parent. `setState` turns the shop's
 * two flags into one mark, and that mark decides whether the overlay shows and what it says. An
 * event filter on the logo keeps the two the same size. The text is looked up at each paint and
 * not stored, so a change of language needs only a repaint.
 */
#include "common/shop/shop_closed_overlay.h"

#include "localization/language_constrants.h"
#include "utill/dimensions.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

ShopClosedOverlay::ShopClosedOverlay(Shape shape, qreal cornerRadius, Text textStyle, QWidget *logo, int shade)
    : QWidget(logo), m_shape(shape), m_radius(cornerRadius), m_textStyle(textStyle), m_shade(shade)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (logo) {
        logo->installEventFilter(this);
        setGeometry(logo->rect());
    }
    // Hidden explicitly, so that showing the logo doesn't bring the overlay up before `setState`
    // has found a mark.
    hide();
}

void ShopClosedOverlay::setState(bool temporaryClose, bool vacationOn)
{
    m_mark = ShopAvailability::markFor(temporaryClose, vacationOn);
    setVisible(m_mark != ShopAvailability::Mark::none);
    if (isVisible())
        raise();
    update();
}

QString ShopClosedOverlay::text() const
{
    const QString key = ShopAvailability::textKey(m_mark);
    if (key.isEmpty())
        return {};
    // Comes after the empty key's return, so an available shop gets no text in this style either.
    if (m_textStyle == Text::closeWord)
        return getTranslated("closed_shop_mark");
    QString translated = getTranslated(key);
    // Only this mark's text is broken, at every blank: three words would take three lines.
    if (m_textStyle == Text::blanksAsLineBreaks && m_mark == ShopAvailability::Mark::temporarilyClosed)
        translated.replace(QLatin1Char(' '), QLatin1Char('\n'));
    return translated;
}

bool ShopClosedOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The overlay is in no layout, so it must follow the logo by hand. The event is only watched
    // and still reaches the logo.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ShopClosedOverlay::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

void ShopClosedOverlay::paintEvent(QPaintEvent *)
{
    if (m_mark == ShopAvailability::Mark::none)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF area = rect();
    // The corner radius counts only for the rounded rectangle; a logo that isn't square gets an
    // ellipse.
    if (m_shape == Shape::circle)
        shape.addEllipse(area);
    else
        shape.addRoundedRect(area, m_radius, m_radius);
    painter.fillPath(shape, QColor(0, 0, 0, m_shade));

    QFont font = this->font();
    font.setPixelSize(Dimensions::fontSizeExtraSmall());
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
}

#include "moc_shop_closed_overlay.cpp"
