#pragma once
#include "features/chat/chat_routes.h"
#include "common/models/order_model.h"

#include <QWidget>

class QAbstractButton;

// Two round buttons beside the delivery man's name: call him (none when he has no
// phone) and chat with him.
class CallAndChatWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit CallAndChatWidget(const DeliveryMan &man, QWidget *parent = nullptr);

    // The conversation the chat button opens: his id, his first and last name (a
    // missing part empty), no picture or call button, a delivery man's conversation.
    static ChatArgs chatFor(const DeliveryMan &man);
    // Hands "tel:" and his phone to the system; when it cannot open it the customer is
    // told ("Could not launch " and the link). False then.
    static bool call(const QString &phone);

    QAbstractButton *callButton() const { return m_call; }
    QAbstractButton *chatButton() const { return m_chat; }

private:
    void openChat();

    DeliveryMan m_man;
    QAbstractButton *m_call = nullptr;
    QAbstractButton *m_chat;
};
