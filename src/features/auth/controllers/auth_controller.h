#pragma once
#include "core/session/session.h"
#include "helper/change_notifier.h"
#include "data/model/api_response.h"
#include "features/auth/domain/models/user_log_data.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "helper/request_generation.h"
#include <memory>

class MessageSink;

// The account's side of the session: who is using the program (a signed-in customer
// or a guest) is the core's Session, kept in the settings through the account's service;
// this controller fetches a guest id, signs out and reports the language. The account's
// operations (SignInController, RegistrationController, PasswordResetController,
// SocialSignInController) work over it. A change of either is told by both; views
// that only show who is signed in read the Session.
class AuthController : public ChangeNotifier
{
    Q_OBJECT
public:
    AuthController(std::shared_ptr<AuthServiceInterface> service, std::shared_ptr<MessageSink> messages);

    bool isLoggedIn() const { return m_session->isLoggedIn(); }
    QString getUserToken() const { return m_session->userToken(); }
    QString getGuestToken() const { return m_session->guestId(); }

    // The session this account works over, for the state scope and what features are handed.
    Session &session() const { return *m_session; }
    std::shared_ptr<Session> sharedSession() const { return m_session; }

    // Fetches a guest id and stores it, only while the session that asked is the
    // present one and no id asked for later has been stored.
    QCoro::Task<void> getGuestIdUrl();
    // As getGuestIdUrl, unless a guest id is held already: one stored (a guest keeps the
    // id their cart lives under), or one asked in this session and still on its way (the
    // sign-out's request, when "continue as guest" follows it at once). A guest id is
    // asked for once, whichever way the shopper goes on as a guest.
    QCoro::Task<void> getGuestIdUnlessHeld();
    // Whether a guest id asked in the present session is on its way.
    bool isAskingGuestId() const;
    bool clearGuestId() { return m_session->clearGuestId(); }
    // Ends the sign-in (or the guest session): the stored login and guest id go,
    // sharedDataCleared tells the run's other holders of one person's data, and the
    // views that show who is signed in redraw (a 401 ends a sign-in under open pages).
    bool clearSharedData() { return m_session->clear(); }
    QCoro::Task<void> logOut();
    QCoro::Task<void> setCurrentLanguage(QString languageCode);

    void saveUserEmailAndPassword(const UserLogData &data) { m_service->saveUserEmailAndPassword(data); }
    bool clearUserEmailAndPassword() { return m_service->clearUserEmailAndPassword(); }

    // What the account's operations send their requests through and show their messages on.
    AuthServiceInterface &service() { return *m_service; }
    MessageSink &messages() { return *m_messages; }

    // The text form of a guest-id answer's "guest_id" (a number or a text), or "" when
    // the answer carries none.
    static QString guestIdText(const JsonValue &body);

Q_SIGNALS:
    // The stored login and guest id are gone: whatever belonged to that person (the
    // cart, its cached row) must go too, before the next person sees it.
    void sharedDataCleared();

private:
    std::shared_ptr<AuthServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<Session> m_session;
    AnswerSequence m_guestIdAnswers;
    // The guest-id requests on their way, of the session they were asked in.
    struct GuestIdsAsked
    {
        quint64 era = 0;
        int count = 0;
    } m_guestIdsAsked;
    bool m_forwarding = false;
};
