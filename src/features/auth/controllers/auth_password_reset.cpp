// A forgotten password: the code (or the e-mail) that lets the customer choose a new one,
// and the new password.
#include "features/auth/controllers/auth_answers.h"
#include "features/auth/controllers/auth_controller.h"
#include "common/basewidget/message_sink.h"
#include "common/basewidget/route_navigator.h"
#include "features/auth/auth_routes.h"
#include "helper/api_checker.h"
#include "helper/busy_flags.h"
#include "localization/language_constrants.h"
#include <QPointer>

using namespace AuthAnswers;

namespace {
using Busy = BusyFlags<AuthController>;
} // namespace

// Gives std::nullopt when there is no answer to show: either the phone service was asked and
// reports later through its callbacks, or the controller was destroyed while waiting.
QCoro::Task<std::optional<ResponseModel>> AuthController::forgetPassword(
    std::optional<CustomerVerification> verification, QString identity, QString type)
{
    QPointer<AuthController> self(this);
    // Cleared before either path, so a "sent_to_mail" answer from an earlier request does not
    // outlive a new one that goes by phone or fails.
    isSentToMail(false);
    const Busy busy(*this, {&AuthController::isForgotPasswordLoading});
    // Only a phone number goes through the text-message service.
    if (type == QLatin1String("phone") && verification && verification->firebase == 1 && verification->phone == 1) {
        // Returns once the service has been asked, not once a code has gone out; the FromPage
        // value travels on to the verification page.
        co_await firebaseVerifyPhoneNumber(identity, FromPage::forgetPassword);
        co_return std::nullopt;
    }
    ResponseModel result = co_await _forgetPassword(identity, type);
    if (!self)
        co_return std::nullopt;
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::_forgetPassword(QString identity, QString type)
{
    QPointer<AuthController> self(this);
    const Busy busy(*this, {&AuthController::isForgotPasswordLoading, &AuthController::resendButtonLoading});
    ApiResponse response = co_await m_service->forgetPassword(identity, type);
    if (!self)
        co_return ResponseModel{};
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        co_return ResponseModel{firstErrorMessage(response), false};
    }
    // textOf may find no "type"; an absent value compares unequal, so the flag ends up false.
    isSentToMail(textOf(response.body(), "type") == QStringLiteral("sent_to_mail"));
    co_return ResponseModel{textOf(response.body(), "message"), true};
}

QCoro::Task<ApiResponse> AuthController::resetPassword(QString identity, QString otp, QString password,
                                                       QString confirmPassword)
{
    QPointer<AuthController> self(this);
    Busy busy(*this, {&AuthController::isVerificationLoading});
    // Only the identity is trimmed; the code and both passwords are sent as typed, since spaces
    // may belong to a password.
    ApiResponse response = co_await m_service->resetPassword(identity.trimmed(), otp, password, confirmPassword);
    if (!self)
        co_return response;
    // Lowered by hand rather than at the end of the scope, so the flag is already down when
    // listeners are notified below.
    busy.lower();
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
    } else {
        m_messages->showSuccess(getTranslated("password_reset_successfully"));
        if (m_env.routes)
            m_env.routes->pushNamedAndRemoveUntil(AuthRoutes::login, LoginArgs{false});
    }
    notifyListeners();
    co_return response;
}
