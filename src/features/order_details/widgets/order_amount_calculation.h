#pragma once
#include "features/order_details/domain/services/order_details_rules.h"

#include <QWidget>

class AmountWidget;

// The order's money as a column of amounts: sub-total, shipping (not for a till
// order, whose shipping still counts in the total), discount, a till order's extra
// discount, coupon, tax, a line, the total payable and, for a till order, what was
// paid and the change.
class OrderAmountCalculation final : public QWidget
{
    Q_OBJECT
public:
    OrderAmountCalculation(const OrderDetailsAmounts &amounts, const std::optional<Orders> &order,
                           QWidget *parent = nullptr);

    const OrderAmountSummary &summary() const { return m_summary; }
    // The rows top to bottom, by title key.
    QList<QPair<QString, AmountWidget *>> rows() const { return m_rows; }
    AmountWidget *row(const QString &titleKey) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void addRow(class QVBoxLayout *column, const char *titleKey, const Money &amount);
    void retranslate();

    OrderAmountSummary m_summary;
    QList<QPair<QString, AmountWidget *>> m_rows;
};
