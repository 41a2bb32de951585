#include "features/auth/widgets/auth_view_support.h"
#include "app_context.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/fire_and_forget.h"

#include <QPointer>
#include <QTimer>

namespace AuthViews {

AuthController *auth()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<AuthController>())
        return nullptr;
    return context->read<AuthController>();
}

const ConfigModel *config()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<SplashController>())
        return nullptr;
    const SplashController *splash = context->read<SplashController>();
    return splash->configModel ? &*splash->configModel : nullptr;
}

bool googleSignInOn()
{
    const ConfigModel *configuration = config();
    return configuration && configuration->customer_login && configuration->customer_login->social_media_login_options
           && configuration->customer_login->social_media_login_options->google == 1;
}

QString dialCodeOf(const QString &isoCode)
{
    if (!isoCode.trimmed().isEmpty()) {
        for (const CountryCode &country : CountryCodes::all())
            if (country.code.compare(isoCode.trimmed(), Qt::CaseInsensitive) == 0)
                return country.dialCode;
    }
    return QStringLiteral("+964");
}

QString configuredDialCode()
{
    const ConfigModel *configuration = config();
    return dialCodeOf(configuration ? configuration->country_code.value_or(QString()) : QString());
}

bool hasPageBelow(const QWidget *page)
{
    const Navigator *navigator = StartRoutes::navigatorFor(page);
    return navigator && navigator->depth() > 1;
}

void openDashboardAlone(const QWidget *from)
{
    if (Navigator *navigator = StartRoutes::navigatorFor(from))
        navigator->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
}

void continueAsGuest(const QWidget *from, bool forgetGoogle)
{
    AuthController *controller = auth();
    if (controller && controller->isLoading)
        return;
    if (controller) {
        if (forgetGoogle)
            controller->removeGoogleLogIn();
        fireAndForget(controller->getGuestIdUrl(), "Guest id");
    }
    openDashboardAlone(from);
}

Back systemBack(int selectedIndex, bool pageBelow, bool fromLogout, bool isLoading)
{
    if (selectedIndex != 0)
        return Back::resetTab;
    if (pageBelow)
        return Back::leave;
    if (fromLogout && !isLoading)
        return Back::dashboard;
    return Back::nothing;
}

Back backArrow(bool fromLogout, bool pageBelow)
{
    if (fromLogout)
        return Back::dashboard;
    return pageBelow ? Back::leave : Back::dashboard;
}

void perform(QWidget *page, Back what)
{
    switch (what) {
    case Back::resetTab:
        if (AuthController *controller = auth())
            controller->updateSelectedIndex(0);
        break;
    case Back::leave:
        if (Navigator *navigator = StartRoutes::navigatorFor(page))
            navigator->pop();
        break;
    case Back::dashboard: openDashboardAlone(page); break;
    case Back::nothing: break;
    }
}

void scheduleSystemBack(QWidget *page, bool fromLogout)
{
    QPointer<QWidget> target(page);
    QTimer::singleShot(0, page, [target, fromLogout] {
        if (!target)
            return;
        const AuthController *controller = auth();
        perform(target, systemBack(controller ? controller->selectedIndex : 0, hasPageBelow(target), fromLogout,
                                   controller && controller->isLoading));
    });
}

} // namespace AuthViews
