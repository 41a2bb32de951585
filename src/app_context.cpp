#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/datasource/remote/exception/session_expiry.h"
#include "features/auth/controllers/auth_controller.h"

NavigatorKey navigatorKey;

Navigator *RootContext::navigator() const { return m_navigator; }
void RootContext::setNavigator(Navigator *navigator) { m_navigator = navigator; }
Navigator *NavigatorKey::navigator() const { return m_context ? m_context->navigator() : nullptr; }

RootContext &NavigatorKey::attach()
{
    if (!m_context)
        m_context = std::make_unique<RootContext>();
    // A 401 ends the session: the stored login and guest id go, without waiting. Whether
    // there was one to end is read first: only the answer that ends it tells the customer.
    SessionExpiry::setHandler([] {
        RootContext *context = navigatorKey.currentContext();
        if (!context)
            return false;
        AuthController *auth = context->read<AuthController>();
        const bool held = auth->isLoggedIn() || auth->getGuestToken() != QLatin1String("1");
        auth->clearSharedData();
        return held;
    });
    SessionExpiry::setNotice([](const QString &text) {
        if (Navigator *navigator = navigatorKey.navigator())
            navigator->showError(text);
    });
    return *m_context;
}

void NavigatorKey::reset()
{
    SessionExpiry::setHandler({});
    SessionExpiry::setNotice({});
    // Controllers are QObjects: they go while the application object still exists.
    m_context.reset();
}
