// The session: the token, the guest id and the sign-in's end. The account's flows are
// controllers of their own over it: sign_in_controller.cpp, registration_controller.cpp
// (with the codes of the phone-verification service), password_reset_controller.cpp and
// social_sign_in_controller.cpp.
#include "features/auth/controllers/auth_controller.h"
#include "common/basewidget/message_sink.h"
#include "helper/api_checker.h"
#include <QPointer>

AuthController::AuthController(std::shared_ptr<AuthServiceInterface> service, std::shared_ptr<MessageSink> messages)
    : m_service(std::move(service)), m_messages(std::move(messages))
{
    Q_ASSERT(m_messages);
}

QCoro::Task<void> AuthController::getGuestIdUrl()
{
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->getGuestId();
    if (!self)
        co_return;
    if (response.isOk()) {
        // An answer without a usable guest id stores nothing: the stored id (or the
        // shared guest "1") stays, rather than a text such as "null" becoming the id.
        const QString id = guestIdText(response.body());
        if (!id.isEmpty())
            m_service->saveGuestId(id);
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

QString AuthController::guestIdText(const JsonValue &body)
{
    const JsonValue id = body["guest_id"];
    if (id.isString())
        return id.toString().trimmed();
    if (id.isNumber())
        return id.textForm();
    return {};
}

QCoro::Task<void> AuthController::logOut()
{
    // Success and failure are alike to the caller: the session ends either way.
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->logout();
    Q_UNUSED(response);
    if (!self)
        co_return;
}

QCoro::Task<void> AuthController::setCurrentLanguage(QString languageCode)
{
    // The backend only records the customer's language; its answer changes nothing here.
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->setLanguageCode(languageCode);
    Q_UNUSED(response);
    if (!self)
        co_return;
}

#include "moc_auth_controller.cpp"
