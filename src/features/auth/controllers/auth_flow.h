#pragma once
#include "common/basewidget/route_navigator.h"
#include "helper/change_notifier.h"
#include "data/model/response_model.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_environment.h"

#include <QString>
#include <optional>

class MessageSink;
class RouteArgs;

// What the account's four flows (sign-in, registration and verification, password reset,
// social sign-in) share: the session they work over, the outside world they reach, and
// how a failure is kept and shown. Each flow keeps its own busy flags and messages.
class AuthFlow : public ChangeNotifier
{
public:
    AuthController &session() const { return m_session; }
    MessageSink &messages() const { return m_session.messages(); }
    // Null when the flow was given none (pages then open nowhere).
    RouteNavigator *routes() const { return m_env.routes.get(); }
    std::optional<CustomerVerification> customerVerification() const;

protected:
    AuthFlow(AuthController &session, AuthEnvironment environment);

    AuthServiceInterface &service() const { return m_session.service(); }
    const AuthEnvironment &environment() const { return m_env; }
    // Keeps the message in `kept`, shows it as an error and gives the failed result.
    ResponseModel reportFailure(QString &kept, QString message) const;
    // Whether the answer to a step that may begin a session (a sign-in, a code checked,
    // an account finished), started in session era `era` from the page `asking`, is
    // still wanted. A shopper who left that page before the answer came (back, or on as
    // a guest) walked away from the sign-in; a session begun or ended meanwhile makes it
    // someone else's. Either way the answer changes nothing: no token is stored, so no
    // session begins behind whatever page they went to, and nothing opens or is said.
    // The token the backend made for it is never used. A caller without a page (none
    // given) is only held to the era.
    bool stillAsked(PageHandle asking, quint64 era) const;
    void openDashboardAlone() const;
    void push(const QString &route, const RouteArgs &args) const;

private:
    AuthController &m_session;
    AuthEnvironment m_env;
};
