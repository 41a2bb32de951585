#pragma once
#include "helper/money.h"

#include <QWidget>
#include <optional>

class QLabel;

// A summary row: the title, half transparent, at the start and the amount at the end.
// An amount handed over as money is written in the currency shown, again whenever
// amounts come to be written another way.
class AmountWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AmountWidget(const QString &title, const QString &amount = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // The amount as PriceConverter writes it, now and after each change of the currency.
    void setAmount(const Money &amount);
    // A text the caller made: shown as it is.
    void setAmount(const QString &amount);
    QLabel *titleLabel() const { return m_title; }
    QLabel *amountLabel() const { return m_amount; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    void writeAmount();

    QLabel *m_title;
    QLabel *m_amount;
    std::optional<Money> m_money;
};
