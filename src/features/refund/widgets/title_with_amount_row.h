#pragma once
#include <QWidget>

class QLabel;
class ShrinkToFitLabel;

// One row of a refund's amounts: the title at the start in the hint colour, the amount
// at the end, never cut. The total's row is bold, its amount in the primary colour.
class TitleWithAmountRow final : public QWidget
{
    Q_OBJECT
public:
    TitleWithAmountRow(const QString &title, const QString &amount, bool isTotal = false, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setAmount(const QString &amount);
    QLabel *titleLabel() const { return m_title; }
    ShrinkToFitLabel *amountLabel() const { return m_amount; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    bool m_isTotal;
    QLabel *m_title;
    ShrinkToFitLabel *m_amount;
};
