#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/otp_login_screen.h"
#include "features/auth/screens/verification_screen.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/condition_check_box.h"
#include "features/auth/widgets/sign_up_widget.h"
#include "helper/fire_and_forget.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The sign-up form with its terms ticked, as a shopper about to sign up sees it.
QCoro::Task<bool> tickTheTerms(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> formShows = [nav] { return topPageAs<AuthScreen>(nav) != nullptr; };
    const bool shown = co_await until(formShows, 10s);
    AuthScreen *screen = topPageAs<AuthScreen>(nav);
    const RegistrationController *registration = runController<RegistrationController>();
    if (!shown || !screen || !registration)
        co_return false;
    if (!registration->isAcceptTerms())
        screen->signUpWidget()->conditionCheckBox()->box()->click();
    co_return registration->isAcceptTerms();
}

// The sample customer's number typed on the code sign-in and the code asked for: the
// verification page follows, its countdown running.
QCoro::Task<bool> askForACode(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> formShows = [nav] { return topPageAs<OtpLoginScreen>(nav) != nullptr; };
    const bool shown = co_await until(formShows, 10s);
    OtpLoginScreen *screen = topPageAs<OtpLoginScreen>(nav);
    if (!shown || !screen)
        co_return false;
    screen->pickDialCode(QStringLiteral("+964"));
    screen->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
    fireAndForget(screen->getOtp(), "Scene code request");
    const std::function<bool()> pageShows = [nav] {
        VerificationScreen *page = topPageAs<VerificationScreen>(nav);
        return page && page->isCounting();
    };
    const bool reached = co_await until(pageShows, 10s);
    co_return reached;
}

} // namespace

QList<Scene> authScenes()
{
    return {
        // The sign-in by password and by a code sent to the phone.
        {.name = QStringLiteral("login"), .route = AuthRoutes::login, .args = LoginArgs{false}},
        {.name = QStringLiteral("otp-login"), .route = AuthRoutes::otpLogin, .args = OtpLoginArgs{false}},
        {.name = QStringLiteral("sign-up"), .route = AuthRoutes::signUp, .steps = {&tickTheTerms}},
        {.name = QStringLiteral("verification"), .route = AuthRoutes::otpLogin, .args = OtpLoginArgs{false},
         .steps = {&askForACode}},
        // The request for a password reset code.
        {.name = QStringLiteral("forgot-password"), .route = AuthRoutes::forgetPassword},
    };
}
