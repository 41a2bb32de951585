/*
 * Keeps two plain-text labels in a row, with the amount's text and both labels' colours current.
 * The optional m_money decides who owns the amount's text: while it is set, writeAmount converts
 * it afresh; after a string is passed it is empty and writeAmount leaves the label alone.
 * applyStyle sets fonts and colours at construction and again on palette or style changes.
 */
#include "common/basewidget/amount_widget.h"
#include "common/basewidget/custom_directionality_widget.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "core/money/price_converter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

AmountWidget::AmountWidget(const QString &title, const QString &amount, QWidget *parent)
    : QWidget(parent), m_title(new QLabel(title)), m_amount(new QLabel(amount))
{
    setObjectName(QStringLiteral("amountWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 5, 0, 5);
    m_title->setObjectName(QStringLiteral("amountTitle"));
    m_amount->setObjectName(QStringLiteral("amountValue"));
    m_title->setTextFormat(Qt::PlainText);
    m_amount->setTextFormat(Qt::PlainText);
    row->addWidget(m_title, 1);
    // Amounts read left to right in both languages.
    row->addWidget(new CustomDirectionalityWidget(m_amount));
    applyStyle();
    ShownAmounts::follow(this, [this] { writeAmount(); });
}

void AmountWidget::setTitle(const QString &title) { m_title->setText(title); }

void AmountWidget::setAmount(const Money &amount)
{
    m_money = amount;
    writeAmount();
}

void AmountWidget::setAmount(const QString &amount)
{
    // Without the reset, the next writeAmount would replace the caller's text with the old money.
    m_money.reset();
    m_amount->setText(amount);
}

void AmountWidget::writeAmount()
{
    // A caller's own text is its to write again.
    if (m_money)
        m_amount->setText(PriceConverter::convertPrice(*m_money));
}

void AmountWidget::applyStyle()
{
    const QFont font = WidgetStyle::font(WidgetStyle::fontSizeDefault());
    m_title->setFont(font);
    m_amount->setFont(font);
    QColor text = WidgetStyle::textColor(this);
    QPalette amountPalette = m_amount->palette();
    amountPalette.setColor(QPalette::WindowText, text);
    m_amount->setPalette(amountPalette);
    // The amount's palette has already taken the opaque colour, so the same variable can now be
    // made half transparent for the title.
    text.setAlphaF(0.5);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, text);
    m_title->setPalette(titlePalette);
}

void AmountWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle sets palettes on the labels, not on this widget, so it does not bring this event
    // back here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

#include "moc_amount_widget.cpp"
