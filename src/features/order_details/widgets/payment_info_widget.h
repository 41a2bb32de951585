#pragma once
#include "common/models/order_model.h"

#include <QWidget>

class QLabel;

// How the order is paid: its payment status exactly as the shop writes it ("Digital
// Payment" when it names none) and, when it has one, the payment method in words
// ("cash_on_delivery" reads "Cash on delivery").
class PaymentInfoWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentInfoWidget(const Orders &order, QWidget *parent = nullptr);

    static QString statusText(const Orders &order);
    // "_" become blanks, then the first letter upper case and the rest lower case.
    static QString methodText(const QString &method);

    QLabel *statusLabel() const { return m_status; }
    // None when the order names no payment method.
    QLabel *methodLabel() const { return m_method; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    Orders m_order;
    QLabel *m_statusTitle;
    QLabel *m_status;
    QLabel *m_methodTitle = nullptr;
    QLabel *m_method = nullptr;
};
