// The account's side of the session (the session itself is the core's Session, over
// the settings the account's service keeps). The account's flows are controllers of
// their own over it: sign_in_controller.cpp, registration_controller.cpp
// (with the codes of the phone-verification service), password_reset_controller.cpp and
// social_sign_in_controller.cpp.
#include "features/auth/controllers/auth_controller.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "features/auth/domain/services/service_session_store.h"
#include "helper/message_sink.h"
#include <QPointer>
#include <QScopedValueRollback>

AuthController::AuthController(std::shared_ptr<AuthServiceInterface> service, std::shared_ptr<MessageSink> messages)
    : m_service(std::move(service)), m_messages(std::move(messages)),
      m_session(std::make_shared<Session>(std::make_shared<ServiceSessionStore>(m_service)))
{
    Q_ASSERT(m_messages);
    // The session's end reaches the holders of one person's data first (the sign-out
    // list), then the views: those that read the session and those that read this. A
    // change told by either is told by the other, once.
    connect(m_session.get(), &Session::ended, this, &AuthController::sharedDataCleared);
    connect(m_session.get(), &ChangeNotifier::changed, this, [this] {
        if (m_forwarding)
            return;
        const QScopedValueRollback forwarding(m_forwarding, true);
        notifyListeners();
    });
    connect(this, &ChangeNotifier::changed, m_session.get(), [this] {
        if (m_forwarding)
            return;
        const QScopedValueRollback forwarding(m_forwarding, true);
        m_session->notifyListeners();
    });
}

bool AuthController::isAskingGuestId() const
{
    return m_guestIdsAsked.era == SessionEra::current() && m_guestIdsAsked.count > 0;
}

QCoro::Task<void> AuthController::getGuestIdUnlessHeld()
{
    if (m_session->holdsGuestId() || isAskingGuestId())
        co_return;
    co_await getGuestIdUrl();
}

QCoro::Task<void> AuthController::getGuestIdUrl()
{
    QPointer<AuthController> self(this);
    const quint64 ticket = m_guestIdAnswers.start();
    const quint64 era = SessionEra::current();
    if (m_guestIdsAsked.era != era)
        m_guestIdsAsked = GuestIdsAsked{era, 0};
    ++m_guestIdsAsked.count;
    ApiResponse response = co_await m_service->getGuestId();
    if (!self)
        co_return;
    if (m_guestIdsAsked.era == era)
        --m_guestIdsAsked.count;
    // Asked by a session that has ended since (someone signed in, signed out, or the
    // backend ended it): the id belongs to a guest who is gone, and storing it would
    // hand that guest's cart to whoever is here now. An id from a later request, stored
    // already, also stays.
    if (m_guestIdAnswers.isOutdated(ticket))
        co_return;
    if (response.isOk()) {
        // An answer without a usable guest id stores nothing: the stored id (or the
        // shared guest "1") stays, rather than a text such as "null" becoming the id.
        const QString id = guestIdText(response.body());
        if (!id.isEmpty()) {
            m_session->saveGuestId(id);
            m_guestIdAnswers.adopted(ticket);
        }
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    // A new guest id is a change of the session (and so of this).
    m_session->notifyListeners();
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
