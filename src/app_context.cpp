#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "core/config/shop_configuration.h"
#include "core/money/price_converter.h"
#include "core/session/session.h"
#include "data/datasource/remote/exception/session_expiry.h"

NavigatorKey navigatorKey;

Navigator *RootContext::navigator() const { return m_navigator; }
void RootContext::setNavigator(Navigator *navigator) { m_navigator = navigator; }
Navigator *NavigatorKey::navigator() const { return m_context ? m_context->navigator() : nullptr; }

RootContext &NavigatorKey::attach()
{
    if (!m_context)
        m_context = std::make_unique<RootContext>();
    // A 401 ends the run's session: the stored login and guest id go, without waiting;
    // only the answer that found one to end tells the customer.
    SessionExpiry::setHandler([] {
        Session *session = runController<Session>();
        return session && session->end();
    });
    SessionExpiry::setNotice([](const QString &text) {
        if (Navigator *navigator = navigatorKey.navigator())
            navigator->showError(text);
    });
    // Amounts written without a configuration of their own are in the run's.
    PriceConverter::showAmountsWith([]() -> const ShopConfiguration * { return runController<ShopConfiguration>(); });
    return *m_context;
}

void NavigatorKey::reset()
{
    SessionExpiry::setHandler({});
    SessionExpiry::setNotice({});
    PriceConverter::showAmountsWith({});
    // Controllers are QObjects: they go while the application object still exists.
    m_context.reset();
}
