#pragma once
#include "features/contact_us/domain/models/contact_us_body.h"
#include "features/contact_us/domain/services/contact_us_service_interface.h"
#include "helper/change_notifier.h"

#include <memory>

class MessageSink;

// Sends the contact form. One message at a time: while one is on its way (isLoading)
// another is refused without a request.
class ContactUsController final : public ChangeNotifier
{
    Q_OBJECT
public:
    ContactUsController(std::shared_ptr<ContactUsServiceInterface> service, std::shared_ptr<MessageSink> messages,
                        QObject *parent = nullptr);

    bool isLoading = false;

    // True when the backend took the message (status 200; its success toast is shown);
    // any other answer is reported through the usual error handling. False at once
    // while a message is on its way, and false without a word for an answer that comes
    // after the session that sent it has ended (a sign-out, another sign-in).
    QCoro::Task<bool> contactUs(ContactUsBody body);

private:
    std::shared_ptr<ContactUsServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
};
