// A forgotten password: the code (or the e-mail) that lets the customer choose a new one,
// and the new password.
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/auth_answers.h"
#include "features/auth/controllers/registration_controller.h"
#include "helper/message_sink.h"
#include "common/basewidget/route_args.h"
#include "common/basewidget/route_navigator.h"
#include "features/auth/auth_routes.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "helper/busy_flags.h"
#include "localization/language_constrants.h"
#include <QPointer>

using namespace AuthAnswers;

namespace {
using Busy = BusyFlags<PasswordResetController>;
} // namespace

// Keeps only a reference to the registration controller, so that one must outlive this object; the
// environment is moved into AuthFlow, and service(), messages() and routes() are inherited.
PasswordResetController::PasswordResetController(AuthController &session, RegistrationController &registration,
                                                 AuthEnvironment environment)
    : AuthFlow(session, std::move(environment)), m_registration(registration)
{
}

// Notifies on each call, even when the flag already has that value.
void PasswordResetController::isSentToMail(bool flag)
{
    m_sentToMail = flag;
    notifyListeners();
}

// Takes one of two routes. With type "phone" and both firebase and phone equal to 1, the
// registration controller asks for the code; everything else, such as an e-mail address or
// firebase at 0, goes to _forgetPassword.
QCoro::Task<std::optional<ResponseModel>> PasswordResetController::forgetPassword(
    std::optional<CustomerVerification> verification, QString identity, QString type)
{
    QPointer<PasswordResetController> self(this);
    isSentToMail(false);
    const Busy busy(*this, {&PasswordResetController::m_isForgotPasswordLoading});
    // Only a phone number goes through the text-message service.
    if (type == QLatin1String("phone") && verification && verification->firebase == 1 && verification->phone == 1) {
        // The wait is for the request only. The outcome shows up in m_registration, whose own
        // loading flags and callbacks take over, so there is nothing to return.
        co_await m_registration.firebaseVerifyPhoneNumber(identity, FromPage::forgetPassword);
        co_return std::nullopt;
    }
    ResponseModel result = co_await _forgetPassword(identity, type);
    if (!self)
        co_return std::nullopt;
    co_return result;
}

// Public, so it can run without forgetPassword; it therefore raises both loading flags itself,
// including the resend button's.
QCoro::Task<ResponseModel> PasswordResetController::_forgetPassword(QString identity, QString type)
{
    QPointer<PasswordResetController> self(this);
    const Busy busy(*this, {&PasswordResetController::m_isForgotPasswordLoading, &PasswordResetController::m_resendButtonLoading});
    ApiResponse response = co_await service().forgetPassword(identity, type);
    if (!self)
        co_return ResponseModel{};
    if (!response.isOk()) {
        ApiChecker::checkApi(messages(), response);
        co_return ResponseModel{firstErrorMessage(response), false};
    }
    isSentToMail(textOf(response.body(), "type") == QStringLiteral("sent_to_mail"));
    co_return ResponseModel{textOf(response.body(), "message"), true};
}

// Hands back the raw answer on success and failure alike, even if the controller is gone, since
// response lives in the coroutine and not in the object.
QCoro::Task<ApiResponse> PasswordResetController::resetPassword(QString identity, QString otp, QString password,
                                                       QString confirmPassword)
{
    QPointer<PasswordResetController> self(this);
    Busy busy(*this, {&PasswordResetController::m_isVerificationLoading});
    ApiResponse response = co_await service().resetPassword(identity.trimmed(), otp, password, confirmPassword);
    if (!self)
        co_return response;
    busy.lower();
    if (!response.isOk()) {
        ApiChecker::checkApi(messages(), response);
    } else {
        messages().showSuccess(getTranslated("password_reset_successfully"));
        // routes() may give null, in which case the success message appears but no page changes.
        if (RouteNavigator *navigator = routes())
            navigator->pushNamedAndRemoveUntil(AuthRoutes::login, LoginArgs{false});
    }
    notifyListeners();
    co_return response;
}

#include "moc_password_reset_controller.cpp"
