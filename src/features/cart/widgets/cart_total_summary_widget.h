#pragma once
#include <QWidget>

class QLabel;
class ShrinkToFitLabel;

// The row above the checkout button: the title at the start, the amount at the end on
// the same line (left to right, shrunk to fit, never cut), and the subtitle below in a
// smaller, lighter text of at most two lines.
class CartTotalSummaryWidget final : public QWidget
{
    Q_OBJECT
public:
    CartTotalSummaryWidget(const QString &title, const QString &subTitle, const QString &amountText,
                           QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subTitle, const QString &amountText);
    QLabel *titleLabel() const { return m_title; }
    QLabel *subTitleLabel() const { return m_subTitle; }
    ShrinkToFitLabel *amountLabel() const { return m_amount; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QLabel *m_title;
    QLabel *m_subTitle;
    ShrinkToFitLabel *m_amount;
};
