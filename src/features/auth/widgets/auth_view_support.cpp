/*
 * Finds the controllers and settings that the sign-in views need and decides what going back does.
 * Several lookups give null or false when the context, the registration or the configuration is
 * absent, so callers test the result. Going back is split in two: systemBack and backArrow only
 * choose a Back value, and perform carries it out. scheduleSystemBack joins the two steps on a
 * timer.
 */
#include "features/auth/widgets/auth_view_support.h"
#include "app_context.h"
#include "common/basewidget/country_code.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "core/config/shop_configuration.h"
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

AuthControllers controllers()
{
    AuthControllers all;
    all.session = runController<AuthController>();
    if (!all.session)
        return all;
    all.registration = runController<RegistrationController>();
    all.signIn = runController<SignInController>();
    all.passwordReset = runController<PasswordResetController>();
    all.socialSignIn = runController<SocialSignInController>();
    return all;
}

const ConfigModel *config()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<ShopConfiguration>())
        return nullptr;
    const ShopConfiguration *splash = context->read<ShopConfiguration>();
    // Refers to the model that ShopConfiguration holds, not to a copy, so fetch it for each use
    // rather than keeping the pointer.
    return splash->configModel ? &*splash->configModel : nullptr;
}

bool googleSignInOn()
{
    const ConfigModel *configuration = config();
    return configuration && configuration->customer_login && configuration->customer_login->social_media_login_options
           && configuration->customer_login->social_media_login_options->google == 1;
}

QString configuredDialCode()
{
    const ConfigModel *configuration = config();
    return CountryCodes::dialCodeOf(configuration ? configuration->country_code.value_or(QString()) : QString());
}

PageHandle askingPage(const QWidget *view)
{
    const Navigator *navigator = StartRoutes::navigatorFor(view);
    if (!navigator)
        return {};
    // Climbs from the view through its parents and stops at the first widget the navigator knows
    // as a page, so a nested view gets its nearest page.
    for (const QWidget *widget = view; widget; widget = widget->parentWidget()) {
        const PageHandle page = navigator->pageHandleOf(widget);
        if (!page.isNull())
            return page;
    }
    return {};
}

void continueAsGuest(const QWidget *from, const AuthControllers &auth, bool forgetGoogle)
{
    if (auth.signingIn())
        return;
    if (forgetGoogle && auth.socialSignIn)
        auth.socialSignIn->removeGoogleLogIn();
    if (auth.session)
        fireAndForget(auth.session->getGuestIdUnlessHeld(), "Guest id");
    StartRoutes::openDashBoardAloneFrom(from);
}

// The order of the tests is the rule: with selectedIndex 1 and a page below, the first back only
// resets the tab, and the next one, at index 0, leaves. Coming from logout counts only without a
// page below, and loading blocks it.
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

// Unlike in systemBack, logout wins over a page below, and the result is never Back::nothing.
Back backArrow(bool fromLogout, bool pageBelow)
{
    if (fromLogout)
        return Back::dashboard;
    return pageBelow ? Back::leave : Back::dashboard;
}

void perform(QWidget *page, Back what, const AuthControllers &auth)
{
    switch (what) {
    case Back::resetTab:
        if (auth.registration)
            auth.registration->updateSelectedIndex(0);
        break;
    case Back::leave:
        if (Navigator *navigator = StartRoutes::navigatorFor(page))
            navigator->pop();
        break;
    case Back::dashboard: StartRoutes::openDashBoardAloneFrom(page); break;
    case Back::nothing: break;
    }
}

// The zero timer fires after the current event handler has returned, so perform doesn't pop the
// page in the middle of it. Tab, page below and loading are read then, not at the call; fromLogout
// keeps the value passed in.
void scheduleSystemBack(QWidget *page, const AuthControllers &auth, bool fromLogout)
{
    QPointer<QWidget> target(page);
    QTimer::singleShot(0, page, [target, auth, fromLogout] {
        if (!target)
            return;
        perform(target,
                systemBack(auth.registration ? auth.registration->selectedIndex() : 0, StartRoutes::hasPageBelow(target),
                           fromLogout, auth.signingIn()),
                auth);
    });
}

} // namespace AuthViews
