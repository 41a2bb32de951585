#pragma once
#include "helper/money.h"

#include <QWidget>
#include <functional>

class CustomButton;
class QLabel;
class QToolButton;
class ShrinkToFitLabel;

// The dialog in which a customer confirms paying an order from the wallet: the balance,
// the order's amount and what would remain (negative when the balance is short), with
// "cancel" and "submit". It compares nothing itself: "submit" runs the caller's action,
// which decides (the checkout refuses a short balance and keeps the dialog open).
//
// While the caller is placing an order the dialog is busy: "submit" shows its spinner
// and takes no taps.
class WalletPaymentWidget final : public QWidget
{
    Q_OBJECT
public:
    WalletPaymentWidget(std::function<void()> onTap, Money orderAmount, Money walletBalance, QWidget *parent = nullptr);

    Money orderAmount() const { return m_orderAmount; }
    Money walletBalance() const { return m_walletBalance; }
    Money remainingBalance() const { return m_walletBalance - m_orderAmount; }

    void setBusy(bool busy);
    bool isBusy() const;

    QLabel *titleLabel() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }
    ShrinkToFitLabel *balanceText() const { return m_balance; }
    ShrinkToFitLabel *orderAmountText() const { return m_amount; }
    ShrinkToFitLabel *remainingText() const { return m_remaining; }
    CustomButton *cancelButton() const { return m_cancel; }
    CustomButton *submitButton() const { return m_submit; }

    // The dialog's own way out (the close icon, "cancel").
    void closeDialog();

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void applyStyle();

    std::function<void()> m_onTap;
    Money m_orderAmount;
    Money m_walletBalance;
    QLabel *m_title;
    QToolButton *m_close;
    QLabel *m_balanceTitle;
    QLabel *m_amountTitle;
    QLabel *m_remainingTitle;
    ShrinkToFitLabel *m_balance;
    ShrinkToFitLabel *m_amount;
    ShrinkToFitLabel *m_remaining;
    QList<QWidget *> m_boxes;
    CustomButton *m_cancel;
    CustomButton *m_submit;
};
