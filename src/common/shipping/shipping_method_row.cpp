#include "common/shipping/shipping_method_row.h"

#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "utill/color_resources.h"

#include <QPainter>

namespace {
constexpr int kHeight = 44;
constexpr int kMark = 20;

QString costTextOf(const Money &cost) { return QStringLiteral(" ") + PriceConverter::convertPrice(cost); }
} // namespace

ShippingMethodRow::ShippingMethodRow(const ShippingMethodModel &method, QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_text = textOf(method);
    const Money cost = method.cost.value_or(0);
    m_cost = costTextOf(cost);
    // The title takes the room the cost leaves: a cost written anew lays the row out again.
    ShownAmounts::follow(this, [this, cost] {
        m_cost = costTextOf(cost);
        updateGeometry();
        update();
    });
    setText(m_text);
    setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    setMinimumHeight(kHeight);
    // The row takes the width it is given; its title is cut, never its cost.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString ShippingMethodRow::textOf(const ShippingMethodModel &method)
{
    // "(Duration ...)" is English on every page: it reads left to right beside a title of
    // either script, and the shop's duration in it keeps its own order ("3-5 أيام").
    return method.title.value_or(QString()) + QLatin1Char(' ')
           + TextDirection::leftToRight(QStringLiteral("(Duration ") + TextDirection::isolate(method.duration.value_or(QString()))
                                        + QLatin1Char(')'));
}

void ShippingMethodRow::setChosen(bool chosen)
{
    m_chosen = chosen;
    setProperty("chosen", chosen);
    update();
}

void ShippingMethodRow::setTintWhenChosen(bool tint)
{
    m_tint = tint;
    update();
}

QSize ShippingMethodRow::sizeHint() const { return {fontMetrics().horizontalAdvance(m_text + m_cost) + 60, kHeight}; }

QSize ShippingMethodRow::minimumSizeHint() const { return {fontMetrics().horizontalAdvance(m_cost) + 100, kHeight}; }

void ShippingMethodRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_chosen && m_tint) {
        QColor tint = WidgetStyle::primary(this);
        tint.setAlphaF(0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), 6, 6);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int markX = rtl ? width() - 12 - kMark : 12;
    const QRect markBox(markX, (height() - kMark) / 2, kMark, kMark);
    if (m_chosen) {
        p.drawPixmap(markBox, MaterialIcons::pixmap(QStringLiteral("check_circle"), kMark, ColorResources::getGreen(),
                                                    devicePixelRatioF()));
    } else {
        p.setPen(QPen(WidgetStyle::hintColor(this), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(markBox).adjusted(2, 2, -2, -2));
    }
    p.setPen(WidgetStyle::textColor(this));
    p.setFont(font());
    const int costWidth = fontMetrics().horizontalAdvance(m_cost) + 4;
    QRect textBox = rect().adjusted(40, 0, -12 - costWidth, 0);
    QRect costBox(width() - 12 - costWidth, 0, costWidth, height());
    if (rtl) {
        textBox = rect().adjusted(12 + costWidth, 0, -40, 0);
        costBox = QRect(12, 0, costWidth, height());
    }
    // The title reads in its own direction and stands on the page's start side.
    TextDirection::draw(p, textBox, Qt::AlignVCenter | Qt::AlignLeading,
                        fontMetrics().elidedText(m_text, Qt::ElideRight, textBox.width()));
    p.drawText(costBox, int(Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight)), m_cost);
}

#include "moc_shipping_method_row.cpp"
