#include "features/contact_us/controllers/contact_us_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/busy_flags.h"
#include "helper/message_sink.h"
#include "helper/request_generation.h"
#include "localization/language_constrants.h"

#include <QPointer>

ContactUsController::ContactUsController(std::shared_ptr<ContactUsServiceInterface> service,
                                         std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

QCoro::Task<bool> ContactUsController::contactUs(ContactUsBody body)
{
    if (isLoading)
        co_return false;
    QPointer<ContactUsController> self(this);
    const quint64 era = SessionEra::current();
    const BusyFlags<ContactUsController> busy(*this, {&ContactUsController::isLoading});
    ApiResponse response = co_await m_service->add(std::move(body));
    // Sent by someone who has left since (signed out, or another sign-in): whoever is
    // here now is told nothing, and the form that sent it is not taken away.
    if (era != SessionEra::current())
        co_return false;
    const bool sent = response.isOk();
    if (!self || !m_messages)
        co_return sent;
    if (sent)
        m_messages->showSuccess(getTranslated("message_sent_successfully"));
    else
        ApiChecker::checkApi(*m_messages, response);
    co_return sent;
}

#include "moc_contact_us_controller.cpp"
