#pragma once
#include <QWidget>

class QLabel;

// A summary row: the title, half transparent, at the start and the amount at the end.
class AmountWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AmountWidget(const QString &title, const QString &amount = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setAmount(const QString &amount);
    QLabel *titleLabel() const { return m_title; }
    QLabel *amountLabel() const { return m_amount; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QLabel *m_title;
    QLabel *m_amount;
};
