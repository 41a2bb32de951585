#include "features/auth/auth_routes.h"
#include "common/basewidget/start_routes.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/forget_password_screen.h"
#include "features/auth/screens/login_screen.h"
#include "features/auth/screens/otp_login_screen.h"
#include "features/auth/screens/otp_registration_screen.h"
#include "features/auth/screens/reset_password_screen.h"
#include "features/auth/screens/verification_screen.h"
#include "features/auth/widgets/existing_account_bottom_sheet.h"
#include "features/auth/widgets/only_social_login_widget.h"

void registerAuthRoutes(RouteTable &table)
{
    table.add<LoginArgs>(AuthRoutes::login, [](const LoginArgs &args) { return new LoginScreen(args); });
    table.add<OtpLoginArgs>(AuthRoutes::otpLogin, [](const OtpLoginArgs &args) { return new OtpLoginScreen(args); });
    table.add(AuthRoutes::signUp, [] { return new AuthScreen; });
    table.add(AuthRoutes::forgetPassword, [] { return new ForgetPasswordScreen; });
    table.add<VerificationArgs>(AuthRoutes::verification,
                                [](const VerificationArgs &args) { return new VerificationScreen(args); });
    table.add<OtpRegistrationArgs>(AuthRoutes::otpRegistration,
                                   [](const OtpRegistrationArgs &args) { return new OtpRegistrationScreen(args); });
    table.add<ResetPasswordArgs>(AuthRoutes::resetPassword,
                                 [](const ResetPasswordArgs &args) { return new ResetPasswordScreen(args); });
    table.add<ExistingAccountArgs>(AuthRoutes::existingAccount,
                                   [](const ExistingAccountArgs &args) { return new ExistingAccountBottomSheet(args); });
    table.add<OnlySocialLoginArgs>(AuthRoutes::onlySocialLogin,
                                   [](const OnlySocialLoginArgs &args) { return new OnlySocialLoginWidget(args); });
}
