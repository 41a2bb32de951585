/*
 * Lays out a title and an amount in one row and styles both by whether the row is the total. That
 * choice is made at construction and stays; the setters replace only the texts, so font and colour
 * carry over. Colours are read from the current style, so changeEvent applies them again when the
 * palette changes.
 */
#include "features/refund/widgets/title_with_amount_row.h"

#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

TitleWithAmountRow::TitleWithAmountRow(const QString &title, const QString &amount, bool isTotal, QWidget *parent)
    : QWidget(parent), m_isTotal(isTotal), m_title(new QLabel(title)), m_amount(new ShrinkToFitLabel(amount))
{
    setObjectName(QStringLiteral("TitleWithAmountRow"));
    m_title->setObjectName(QStringLiteral("amountTitle"));
    // The title gives way when the row is narrow: it wraps, and its stretch of 1 against the
    // amount's 0 hands it the spare width.
    m_title->setWordWrap(true);
    m_amount->setObjectName(QStringLiteral("amountValue"));
    m_amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    row->addWidget(m_title, 1);
    row->addWidget(m_amount, 0);
    applyStyle();
}

void TitleWithAmountRow::setTitle(const QString &title) { m_title->setText(title); }

void TitleWithAmountRow::setAmount(const QString &amount) { m_amount->setText(amount); }

void TitleWithAmountRow::applyStyle()
{
    const QFont::Weight weight = m_isTotal ? QFont::Bold : QFont::Normal;
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), weight));
    m_amount->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), weight));
    QPalette title = m_title->palette();
    // Both colours move up one step for the total: the title from hint to text colour, the amount
    // from text to primary colour.
    title.setColor(QPalette::WindowText, m_isTotal ? WidgetStyle::textColor(this) : WidgetStyle::hintColor(this));
    m_title->setPalette(title);
    QPalette amount = m_amount->palette();
    amount.setColor(QPalette::WindowText, m_isTotal ? WidgetStyle::primary(this) : WidgetStyle::textColor(this));
    m_amount->setPalette(amount);
}

void TitleWithAmountRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The texts come ready from the caller, so a change of language has nothing to redo here.
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

#include "moc_title_with_amount_row.cpp"
