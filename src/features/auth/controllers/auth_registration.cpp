// Registration and the checks of a code sent to the phone or the e-mail address.
#include "features/auth/controllers/auth_answers.h"
#include "features/auth/controllers/auth_controller.h"
#include "common/basewidget/message_sink.h"
#include "helper/busy_flags.h"
#include <QPointer>

using namespace AuthAnswers;

namespace {
using Busy = BusyFlags<AuthController>;
} // namespace

// Success needs two things: an accepted answer and a token in it. The save is awaited before the
// result is returned, so a caller that sees success does not run ahead of it.
QCoro::Task<ResponseModel> AuthController::registerWithOtp(QString name, QString address, QString phone,
                                                           QString tempToken)
{
    QPointer<AuthController> self(this);
    // Emptied first so that an error from an earlier attempt does not stay up while this one runs.
    loginErrorMessage.clear();
    const Busy busy(*this, {&AuthController::isVerificationLoading});
    ApiResponse response = co_await m_service->registerWithOtp(name, address, phone, tempToken);
    if (!self)
        co_return ResponseModel{};
    if (!response.isOk())
        co_return reportFailure(loginErrorMessage, firstErrorMessage(response));
    const std::optional<QString> token = tokenOf(response.body(), "token");
    if (!token)
        co_return reportFailure(loginErrorMessage, missingTokenMessage(response));
    co_await m_service->saveUserToken(*token);
    if (!self)
        co_return ResponseModel{};
    co_return ResponseModel{kVerification, true};
}

QCoro::Task<ResponseModel> AuthController::verifyPhone(QString phone)
{
    QPointer<AuthController> self(this);
    // A doubled plus is folded into one: "++8801700" becomes "+8801700". Surrounding spaces are
    // trimmed only in what is sent.
    phone.replace(QStringLiteral("++"), QStringLiteral("+"));
    verificationMessage.clear();
    Busy busy(*this, {&AuthController::isVerificationLoading});
    ApiResponse response = co_await m_service->verifyPhone(phone.trimmed(), typedCode);
    if (!self)
        co_return ResponseModel{};
    // The waiting flag drops as soon as the answer is in, so saving the token below is not covered
    // by it, unlike in verifyEmail, where it stays up until the method returns.
    busy.lower();
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(verificationMessage, firstErrorMessage(response));
    } else if (const std::optional<QString> token = tokenOf(response.body(), "token")) {
        result = ResponseModel{textOf(response.body(), "message"), true};
        co_await m_service->saveUserToken(*token);
        // saveUserToken suspends again, so the earlier check no longer holds; without this one,
        // notifyListeners could run on a destroyed controller.
        if (!self)
            co_return ResponseModel{};
    } else {
        result = reportFailure(verificationMessage, missingTokenMessage(response));
    }
    notifyListeners();
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::verifyEmail(QString email)
{
    QPointer<AuthController> self(this);
    verificationMessage.clear();
    const Busy busy(*this, {&AuthController::isVerificationLoading});
    ApiResponse response = co_await m_service->verifyEmail(email, typedCode);
    if (!self)
        co_return ResponseModel{};
    if (!response.isOk())
        co_return reportFailure(verificationMessage, firstErrorMessage(response));
    const std::optional<QString> token = tokenOf(response.body(), "token");
    // An accepted answer without a token counts as a failure, because there would be nothing to
    // save.
    if (!token)
        co_return reportFailure(verificationMessage, missingTokenMessage(response));
    co_await m_service->saveUserToken(*token);
    if (!self)
        co_return ResponseModel{};
    co_return ResponseModel{textOf(response.body(), "message"), true};
}

// No token is looked for here: success has the profile read again, if the environment supplies
// refreshProfile, and shows the answer's message.
QCoro::Task<ResponseModel> AuthController::verifyProfileInfo(QString identity, QString type)
{
    QPointer<AuthController> self(this);
    verificationMessage.clear();
    const Busy busy(*this, {&AuthController::isVerificationLoading});
    ApiResponse response = co_await m_service->verifyProfileInfo(identity, typedCode, type);
    if (!self)
        co_return ResponseModel{};
    if (!response.isOk())
        co_return reportFailure(verificationMessage, firstErrorMessage(response));
    if (m_env.refreshProfile)
        m_env.refreshProfile();
    // showSuccess is given a plain text, so an answer without "message" passes an empty string.
    m_messages->showSuccess(textOf(response.body(), "message").value_or(QString()));
    co_return ResponseModel{kVerification, true};
}

// Unlike the other checks, a failure goes only into the returned model; verificationMessage is
// neither cleared nor set.
QCoro::Task<ResponseModel> AuthController::verifyToken(QString identity)
{
    QPointer<AuthController> self(this);
    const Busy busy(*this, {&AuthController::isVerificationLoading});
    ApiResponse response = co_await m_service->verifyToken(identity, typedCode);
    if (!self)
        co_return ResponseModel{};
    if (!response.isOk())
        co_return ResponseModel{firstErrorMessage(response), false};
    co_return ResponseModel{textOf(response.body(), "message"), true};
}
