#pragma once
#include "common/models/order_model.h"

#include <QWidget>

class CallAndChatWidget;
class QLabel;

// The delivery man who carries the order: "shipping_info" with the call and chat
// buttons at its end, then his name and his e-mail.
class DeliveryManWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryManWidget(const DeliveryMan &man, QWidget *parent = nullptr);

    // First name, a blank and last name; a missing part is empty.
    static QString fullName(const DeliveryMan &man);

    CallAndChatWidget *buttons() const { return m_buttons; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *emailLabel() const { return m_email; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    DeliveryMan m_man;
    QLabel *m_title;
    CallAndChatWidget *m_buttons;
    QLabel *m_name;
    QLabel *m_email;
};
