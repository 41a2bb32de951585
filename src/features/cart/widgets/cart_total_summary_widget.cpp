/*
 * Lays out the title and the amount on one row with the subtitle beneath, and sets their fonts,
 * colours and side. Texts come in through setTexts, while applyStyle runs at construction and
 * again when the palette or the layout direction changes.
 */
#include "features/cart/widgets/cart_total_summary_widget.h"

#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CartTotalSummaryWidget::CartTotalSummaryWidget(const QString &title, const QString &subTitle,
                                               const QString &amountText, QWidget *parent)
    : QWidget(parent), m_title(new QLabel), m_subTitle(new QLabel), m_amount(new ShrinkToFitLabel)
{
    setObjectName(QStringLiteral("CartTotalSummaryWidget"));
    m_title->setObjectName(QStringLiteral("summaryTitle"));
    m_subTitle->setObjectName(QStringLiteral("summarySubTitle"));
    m_amount->setObjectName(QStringLiteral("summaryAmount"));
    m_subTitle->setWordWrap(true);
    // An amount reads left to right in both languages and keeps every digit.
    m_amount->setLayoutDirection(Qt::LeftToRight);
    // The row and the labels are made without a parent; this widget becomes their owner when the
    // row and the subtitle join the column.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_title);
    row->addWidget(m_amount, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(row);
    column->addWidget(m_subTitle);
    // Must come before setTexts, which measures the subtitle's font to limit its height: at a line
    // spacing of 15 the limit is 32 pixels.
    applyStyle();
    setTexts(title, subTitle, amountText);
}

void CartTotalSummaryWidget::setTexts(const QString &title, const QString &subTitle, const QString &amountText)
{
    m_title->setText(title);
    m_subTitle->setText(subTitle);
    m_amount->setText(amountText);
    // Two lines at most.
    m_subTitle->setMaximumHeight(2 * m_subTitle->fontMetrics().lineSpacing() + 2);
}

// The amount's own direction is fixed, so it cannot tell which side the row ends on; the side is
// worked out from this widget's direction and given as absolute.
void CartTotalSummaryWidget::applyStyle()
{
    // At the row's end: the right in a left-to-right page, the left otherwise.
    m_amount->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute
                           | (layoutDirection() == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_amount->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_subTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // Starting from the label's own palette changes the text colour and leaves the other roles as
    // they are.
    QPalette light = m_subTitle->palette();
    light.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_subTitle->setPalette(light);
    QPalette amount = m_amount->palette();
    amount.setColor(QPalette::WindowText, WidgetStyle::primary(this));
    m_amount->setPalette(amount);
}

void CartTotalSummaryWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The new palettes go to the child labels, so setting them does not bring this event back
    // here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
}

#include "moc_cart_total_summary_widget.cpp"
