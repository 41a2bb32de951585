#include "app_context.h"
#include "core/config/shop_configuration.h"
#include "core/money/price_converter.h"
#include "core/session/session.h"
#include "data/datasource/remote/exception/session_expiry.h"
#include "helper/message_sink.h"
#include "theme/controllers/theme_controller.h"
#include "utill/color_resources.h"

NavigatorKey navigatorKey;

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
        if (RootContext *context = navigatorKey.currentContext(); context && context->messages())
            context->messages()->showError(text);
    });
    // Amounts written without a configuration of their own are in the run's.
    PriceConverter::showAmountsWith([]() -> const ShopConfiguration * { return runController<ShopConfiguration>(); });
    // The shared colours follow the run's theme.
    ColorResources::readThemeWith(
        []() -> std::optional<bool> {
            ThemeController *theme = runController<ThemeController>();
            return theme ? std::optional<bool>(theme->darkTheme()) : std::nullopt;
        },
        []() -> std::optional<QColor> {
            ThemeController *theme = runController<ThemeController>();
            return theme ? std::optional<QColor>(theme->theme().primaryColor) : std::nullopt;
        });
    return *m_context;
}

void NavigatorKey::reset()
{
    SessionExpiry::setHandler({});
    SessionExpiry::setNotice({});
    PriceConverter::showAmountsWith({});
    ColorResources::readThemeWith({}, {});
    // Controllers are QObjects: they go while the application object still exists.
    m_context.reset();
}
