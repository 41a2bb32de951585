#include "features/auth/controllers/auth_flow.h"
#include "common/basewidget/route_navigator.h"
#include "features/dashboard/dashboard_routes.h"
#include "helper/message_sink.h"
#include "helper/request_generation.h"

AuthFlow::AuthFlow(AuthController &session, AuthEnvironment environment)
    : m_session(session), m_env(std::move(environment))
{
    if (!m_env.phoneVerification)
        m_env.phoneVerification = std::make_shared<UnavailablePhoneVerificationService>();
    if (!m_env.googleClients)
        m_env.googleClients = NoGoogleSignInClient::factory();
}

std::optional<CustomerVerification> AuthFlow::customerVerification() const
{
    return m_env.customerVerification ? m_env.customerVerification() : std::nullopt;
}

ResponseModel AuthFlow::reportFailure(QString &kept, QString message) const
{
    // The text is moved into kept first, so the lines below must read kept and not message.
    // Listeners are not notified here.
    kept = std::move(message);
    messages().showError(kept);
    return ResponseModel{kept, false};
}

bool AuthFlow::stillAsked(PageHandle asking, quint64 era) const
{
    // The era decides before the page: asked in era 4 and answered in era 5 is refused even with
    // the page still open.
    if (era != SessionEra::current())
        return false;
    return asking.isNull() || (m_env.routes && m_env.routes->isPageOpen(asking));
}

void AuthFlow::openDashboardAlone() const
{
    if (m_env.routes)
        m_env.routes->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
}

void AuthFlow::push(const QString &route, const RouteArgs &args) const
{
    if (m_env.routes)
        m_env.routes->pushNamed(route, args);
}
