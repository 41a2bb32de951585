/*
 * Connects the account feature to the rest of the program in two ways. registerAuthRoutes gives
 * the route table a builder for each account page, and the AuthFeature functions let other
 * features use the controllers without including their headers. Those functions look the
 * controller up through AuthViews at each call and do nothing when there is none, so callers need
 * no check but also get no error.
 */
#include "features/auth/auth_routes.h"
#include "common/basewidget/start_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/forget_password_screen.h"
#include "features/auth/screens/login_screen.h"
#include "features/auth/screens/otp_login_screen.h"
#include "features/auth/screens/otp_registration_screen.h"
#include "features/auth/screens/reset_password_screen.h"
#include "features/auth/screens/verification_screen.h"
#include "features/auth/widgets/existing_account_bottom_sheet.h"
#include "features/auth/widgets/only_social_login_widget.h"
#include "features/auth/widgets/auth_view_support.h"

// Takes a function that supplies the controllers, not the controllers themselves: it runs each
// time a page is built, so registering routes does not require them to exist yet.
void registerAuthRoutes(RouteTable &table, std::function<AuthControllers()> controllers)
{
    // Every builder below captures its own copy, so the provider outlives this call. Whatever it
    // refers to must live as long as the table can open pages.
    const auto auth = std::move(controllers);
    // The typed form passes the route's arguments to the screen; pages that need none, such as
    // signUp, use the plain form.
    table.add<LoginArgs>(AuthRoutes::login, [auth](const LoginArgs &args) { return new LoginScreen(args, auth()); });
    table.add<OtpLoginArgs>(AuthRoutes::otpLogin, [auth](const OtpLoginArgs &args) { return new OtpLoginScreen(args, auth()); });
    table.add(AuthRoutes::signUp, [auth] { return new AuthScreen(auth()); });
    table.add(AuthRoutes::forgetPassword, [auth] { return new ForgetPasswordScreen(auth()); });
    table.add<VerificationArgs>(AuthRoutes::verification,
                                [auth](const VerificationArgs &args) { return new VerificationScreen(args, auth()); });
    table.add<OtpRegistrationArgs>(AuthRoutes::otpRegistration,
                                   [auth](const OtpRegistrationArgs &args) { return new OtpRegistrationScreen(args, auth()); });
    table.add<ResetPasswordArgs>(AuthRoutes::resetPassword,
                                 [auth](const ResetPasswordArgs &args) { return new ResetPasswordScreen(args, auth()); });
    table.add<ExistingAccountArgs>(AuthRoutes::existingAccount,
                                   [auth](const ExistingAccountArgs &args) { return new ExistingAccountBottomSheet(args, auth()); });
    table.add<OnlySocialLoginArgs>(AuthRoutes::onlySocialLogin,
                                   [auth](const OnlySocialLoginArgs &args) { return new OnlySocialLoginWidget(args, auth()); });
}

namespace AuthFeature {

// Completes at once without a controller, so finishing does not prove that a guest id is held.
QCoro::Task<void> fetchGuestId()
{
    if (AuthController *auth = AuthViews::auth())
        co_await auth->getGuestIdUnlessHeld();
}

QCoro::Task<void> logOut()
{
    if (AuthController *auth = AuthViews::auth())
        co_await auth->logOut();
}

// Arguments are taken by value because this coroutine may be suspended while the code is being
// sent; they are then moved on to the controller.
QCoro::Task<void> sendVerificationCode(std::optional<CustomerVerification> verification, SignUpModel signUpModel,
                                       FromPage fromPage, QString type)
{
    if (SignInController *signIn = AuthViews::controllers().signIn)
        co_await signIn->sendVerificationCode(std::move(verification), std::move(signUpModel), fromPage,
                                              std::move(type));
}

// An empty optional covers the case of no registration controller, so the caller has to choose its
// own fallback.
std::optional<QString> dialCode()
{
    if (const RegistrationController *registration = AuthViews::controllers().registration)
        return registration->countryDialCode();
    return std::nullopt;
}

// Without a controller the new code is lost, not kept for later; notify is handed on unchanged.
void setDialCode(const QString &dialCode, bool notify)
{
    if (RegistrationController *registration = AuthViews::controllers().registration)
        registration->setCountryCode(dialCode, notify);
}

// Connects only to the controller present now; with none, a later one is not picked up. Each call
// adds a connection, so calling twice for one receiver runs redraw twice per change.
void onDialCodeChange(QObject *receiver, const std::function<void()> &redraw)
{
    if (RegistrationController *registration = AuthViews::controllers().registration)
        QObject::connect(registration, &ChangeNotifier::changed, receiver, redraw);
}

} // namespace AuthFeature
