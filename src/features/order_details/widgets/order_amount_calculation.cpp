/*
 * Lays out an order's sums as titled rows in a card. The constructor reduces the amounts and the
 * order to one summary and adds the rows from top to bottom through addRow, which records each
 * under its title key. That record serves both row() and retranslate(), which on a language change
 * rewrites the titles in place.
 */
#include "features/order_details/widgets/order_amount_calculation.h"

#include "common/basewidget/amount_widget.h"
#include "common/basewidget/widget_style.h"
#include "common/order/details_card.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

OrderAmountCalculation::OrderAmountCalculation(const OrderDetailsAmounts &amounts, const std::optional<Orders> &order,
                                               QWidget *parent)
    : QWidget(parent), m_summary(OrderAmountSummary::of(amounts, order))
{
    setObjectName(QStringLiteral("OrderAmountCalculation"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DetailsCard;
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 16, 12);
    column->setSpacing(0);
    // A till order ends up with eight rows (extra discount, paid and change, but no shipping),
    // another order with six.
    addRow(column, "sub_total", m_summary.itemsPrice);
    if (!m_summary.isPos)
        addRow(column, "shipping_fee", m_summary.shipping);
    addRow(column, "discount", m_summary.discount);
    if (m_summary.isPos)
        addRow(column, "extra_discount", m_summary.extraDiscount);
    addRow(column, "coupon_voucher", m_summary.coupon);
    addRow(column, "tax", m_summary.tax);
    column->addSpacing(6);
    column->addWidget(detailsDivider());
    column->addSpacing(6);
    addRow(column, "total_payable", m_summary.totalPayable);
    // Found by the key it was added under just above; change the two together, as row() gives null
    // for an unknown key.
    AmountWidget *total = row(QStringLiteral("total_payable"));
    total->titleLabel()->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    total->amountLabel()->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    if (m_summary.isPos) {
        addRow(column, "paid_amount", m_summary.paid);
        addRow(column, "change_amount", m_summary.change);
    }
}

void OrderAmountCalculation::addRow(QVBoxLayout *column, const char *titleKey, const Money &amount)
{
    auto *row = new AmountWidget(getTranslated(titleKey));
    // Written again in another currency, in place: the page keeps its column and its place.
    row->setAmount(amount);
    row->setObjectName(QString::fromLatin1(titleKey));
    column->addWidget(row);
    // The key is kept, not the translated title, so that retranslate can look the words up again.
    m_rows.append({QString::fromLatin1(titleKey), row});
}

AmountWidget *OrderAmountCalculation::row(const QString &titleKey) const
{
    for (const auto &[key, widget] : m_rows)
        if (key == titleKey)
            return widget;
    return nullptr;
}

void OrderAmountCalculation::retranslate()
{
    // as_const keeps the loop from detaching the list, which rows() hands out as a shared copy.
    for (const auto &[key, widget] : std::as_const(m_rows))
        widget->setTitle(getTranslated(key.toLatin1().constData()));
}

void OrderAmountCalculation::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_order_amount_calculation.cpp"
