#include "app_context.h"
#include "data/datasource/remote/exception/session_expiry.h"
#include "features/auth/controllers/auth_controller.h"

NavigatorKey navigatorKey;

RootContext &NavigatorKey::attach()
{
    if (!m_context)
        m_context = std::make_unique<RootContext>();
    // A 401 ends the session: the stored login and guest id go, without waiting.
    SessionExpiry::setHandler([] {
        if (auto *context = navigatorKey.currentContext())
            context->read<AuthController>()->clearSharedData();
    });
    return *m_context;
}

void NavigatorKey::reset()
{
    SessionExpiry::setHandler({});
    // Controllers are QObjects: they go while the application object still exists.
    m_context.reset();
}
