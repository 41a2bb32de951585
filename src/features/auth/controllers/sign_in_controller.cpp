// Signing in: with a password, or with a code sent to the phone or the e-mail address.
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/controllers/auth_answers.h"
#include "features/auth/controllers/registration_controller.h"
#include "helper/message_sink.h"
#include "common/basewidget/route_args.h"
#include "features/auth/auth_routes.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "helper/busy_flags.h"
#include "helper/fire_and_forget.h"
#include "helper/request_generation.h"
#include <QPointer>

using namespace AuthAnswers;

namespace {

using Busy = BusyFlags<SignInController>;

// The password sign-in's answer. Any key of another type makes the whole answer unusable.
struct LoginAnswer
{
    // The optionals keep a missing key apart from an empty string. login() needs both tests on the
    // token, because only a present and non-empty one counts as a sign-in.
    std::optional<QString> message;
    std::optional<QString> token;
    std::optional<QString> temporary_token;
    std::optional<QString> email;
    std::optional<QString> phone;
    bool is_phone_verified = false;
    bool is_email_verified = false;

    // Read through readRecord in login(), which yields no value when the answer cannot be used.
    // login() then takes neither token branch and ends with an unsuccessful result.
    static LoginAnswer fromJson(const JsonValue &json)
    {
        JsonRead::requireObject(json, "login answer");
        LoginAnswer a;
        a.message = JsonRead::optString(json, "message");
        a.token = JsonRead::optString(json, "token");
        a.temporary_token = JsonRead::optString(json, "temporary_token");
        a.email = JsonRead::optString(json, "email");
        a.phone = JsonRead::optString(json, "phone");
        // A missing flag counts as not verified, so an answer without it can still send login() to
        // the backend's phone number for the code.
        a.is_phone_verified = JsonRead::optBool(json, "is_phone_verified").value_or(false);
        a.is_email_verified = JsonRead::optBool(json, "is_email_verified").value_or(false);
        return a;
    }
};

} // namespace

// The registration controller is held by reference, so it must outlive this object and every
// request started here.
SignInController::SignInController(AuthController &session, RegistrationController &registration,
                                   AuthEnvironment environment)
    : AuthFlow(session, std::move(environment)), m_registration(registration)
{
}

void SignInController::toggleRememberMe()
{
    m_isActiveRememberMe = !m_isActiveRememberMe;
    notifyListeners();
}

// A given value is set as it is; without one the current choice flips. Pass isUpdate as false to
// change it without notifying listeners.
void SignInController::toggleIsNumberLogin(std::optional<bool> value, bool isUpdate)
{
    m_isNumberLogin = value ? *value : !m_isNumberLogin;
    if (isUpdate)
        notifyListeners();
}

void SignInController::startForm(bool numberLogin)
{
    m_isLoading = false;
    m_isVerificationLoading = false;
    m_isNumberLogin = numberLogin;
}

// The result succeeds only when a token came and the service reports being logged in. An answer
// with a temporary token leads to a code request instead and still returns an unsuccessful result,
// since nobody is signed in yet.
QCoro::Task<ResponseModel> SignInController::login(QString phone, QString password, PageHandle asking)
{
    // The controller may be destroyed while the request is waiting. Once `self` is null no member
    // may be touched, so it is tested after each wait before anything else.
    QPointer<SignInController> self(this);
    // Taken before the request goes out, so that stillAsked() can tell whether the session changed
    // during the wait. Read after the wait, it would always match.
    const quint64 era = SessionEra::current();
    m_registration.clearLoginErrorMessage();
    Busy busy(*this, {&SignInController::m_isLoading});
    ApiResponse response = co_await service().login(phone, password);
    if (!self)
        co_return ResponseModel{};
    // The code request of an unverified account shows its own flags.
    busy.lower();
    // Tested after the loading flag is lowered, so a late answer still ends the waiting state but
    // changes nothing else.
    if (!stillAsked(asking, era))
        co_return ResponseModel{};
    if (!response.isOk()) {
        ApiChecker::checkApi(messages(), response);
        co_return ResponseModel{response.error, false};
    }
    // Every successful response gets here, including one that only asks for verification.
    service().clearGuestId();
    const std::optional<LoginAnswer> answer = readRecord<LoginAnswer>(response.body());
    bool stored = false;
    if (answer && answer->token && !answer->token->isEmpty()) {
        // The client carries the token from here on; the write finishes on its own.
        fireAndForget(service().saveUserToken(*answer->token), "Save token");
        // Read straight after the write is started and before the next wait. This value becomes
        // the success of the result, whatever the device token request below answers.
        stored = service().isLoggedIn();
        ApiResponse device = co_await service().updateDeviceToken();
        Q_UNUSED(device);
        if (!self)
            co_return ResponseModel{};
    } else if (answer && answer->temporary_token) {
        const std::optional<CustomerVerification> verification = customerVerification();
        // Picks where the code goes. If the user typed an e-mail address, the phone is unverified,
        // the configuration has email 0 and the answer holds a phone, the code goes to that phone.
        // With email 1, a verified phone or no phone in the answer, what the user typed is used.
        const bool askBackendsNumber = !answer->is_phone_verified && verification && verification->email == 0
                                       && answer->phone;
        const QString identity = askBackendsNumber ? *answer->phone : phone;
        SignUpModel model;
        model.phone = identity;
        model.email = identity;
        // The type is "phone" even if the user typed something else, so the request goes through
        // checkPhone(), which also opens the verification page. `stored` stays false on this path.
        co_await sendVerificationCode(verification, model, FromPage::login, QStringLiteral("phone"));
        if (!self)
            co_return ResponseModel{};
    }
    notifyListeners();
    co_return ResponseModel{kVerification, stored};
}

// Chooses checkEmail() or checkPhone() by `type`. An e-mail code also needs email 1 in the
// configuration, while a phone code needs only status 1. With status 1, email 0 and type "email",
// no request is made.
QCoro::Task<void> SignInController::sendVerificationCode(std::optional<CustomerVerification> verification,
                                                       SignUpModel signUpModel, FromPage fromPage, QString type)
{
    QPointer<SignInController> self(this);
    const Busy busy(*this, {&SignInController::m_resendButtonLoading});
    // Without a configuration that asks for codes, nothing is asked for.
    if (verification && verification->status == 1) {
        if (type == QLatin1String("email") && verification->email == 1) {
            // The result can be dropped because checkEmail() has already opened the page or
            // reported the failure. A missing address is passed on as an empty string.
            ResponseModel sent = co_await checkEmail(signUpModel.email.value_or(QString()), fromPage);
            Q_UNUSED(sent);
        } else if (type == QLatin1String("phone")) {
            ResponseModel sent = co_await checkPhone(signUpModel.phone.value_or(QString()), fromPage);
            Q_UNUSED(sent);
        }
        if (!self)
            co_return;
    }
}

// `sent` runs only after a successful response and only while the controller is still alive.
// Callbacks that capture `this` depend on that order.
QCoro::Task<ResponseModel> SignInController::requestPhoneCode(QString phone,
                                                            std::function<ResponseModel(const JsonValue &body)> sent)
{
    QPointer<SignInController> self(this);
    m_verificationMessage.clear();
    Busy busy(*this, {&SignInController::m_isVerificationLoading});
    ApiResponse response = co_await service().checkPhone(phone);
    if (!self)
        co_return ResponseModel{};
    // Lowered before `sent` may open the verification page, so that page does not start out
    // showing this request as still running.
    busy.lower();
    const ResponseModel result = response.isOk() ? sent(response.body())
                                                 : reportFailure(m_verificationMessage, firstErrorMessage(response));
    notifyListeners();
    co_return result;
}

// Not a coroutine itself: it hands back the task of requestPhoneCode(). The lambda runs after this
// function has returned, so it captures the phone and page by value.
QCoro::Task<ResponseModel> SignInController::checkPhone(QString phone, FromPage fromPage)
{
    return requestPhoneCode(phone, [this, phone, fromPage](const JsonValue &body) {
        // A resend stays on the verification page it came from.
        if (fromPage != FromPage::verification)
            push(AuthRoutes::verification, VerificationArgs{phone, fromPage, {}, {}, {}});
        // The result is a success even if the body holds no token; the message is then empty.
        return ResponseModel{textOf(body, "token"), true};
    });
}

// Does its own request instead of using requestPhoneCode(), and holds both the verification and
// the resend flag until it ends.
QCoro::Task<ResponseModel> SignInController::checkEmail(QString email, FromPage fromPage)
{
    QPointer<SignInController> self(this);
    m_verificationMessage.clear();
    const Busy busy(*this, {&SignInController::m_isVerificationLoading, &SignInController::m_resendButtonLoading});
    ApiResponse response = co_await service().checkEmail(email);
    if (!self)
        co_return ResponseModel{};
    if (!response.isOk())
        co_return reportFailure(m_verificationMessage, firstErrorMessage(response));
    // Only these two origins open the verification page. A resend from that page just returns its
    // result, which avoids stacking a second copy.
    if (fromPage == FromPage::profile || fromPage == FromPage::login)
        push(AuthRoutes::verification, VerificationArgs{email, fromPage, {}, {}, {}});
    co_return ResponseModel{textOf(response.body(), "token"), true};
}

// A first request opens the verification page with the name and address for a later registration.
// A resend only shows the backend's message. The token value "inactive" shows that message as an
// error and opens nothing, wherever the request came from.
QCoro::Task<ResponseModel> SignInController::checkPhoneForOtp(QString phone, FromPage fromPage,
                                                            std::optional<QString> registrationName,
                                                            std::optional<QString> registrationAddress)
{
    return requestPhoneCode(phone, [this, phone, fromPage, registrationName, registrationAddress](const JsonValue &body) {
        const std::optional<QString> token = textOf(body, "token");
        // A missing token compares unequal, so an answer without one is treated as a code that was
        // sent.
        const bool inactive = token == QStringLiteral("inactive");
        const QString message = textOf(body, "message").value_or(QString());
        if (fromPage != FromPage::verification && !inactive)
            push(AuthRoutes::verification,
                 VerificationArgs{phone, fromPage, {}, registrationName, registrationAddress});
        else if (inactive)
            messages().showError(message);
        else
            messages().showSuccess(message); // a code sent again is good news, not a failure
        // Success is reported for "inactive" too, so a caller that cares must look at the message,
        // which carries the token value.
        return ResponseModel{token, true};
    });
}

// The pair tells the outcomes apart: no first part for an answer nobody waits for, success alone
// for a stored token, success with a second part for a temporary token, and a failure otherwise.
QCoro::Task<SignInController::TokenResult> SignInController::verifyPhoneForOtp(QString phone, PageHandle asking)
{
    QPointer<SignInController> self(this);
    const quint64 era = SessionEra::current();
    // Collapses a doubled prefix before the request: "++123" becomes "+123", while "+123" stays as
    // it is.
    phone.replace(QStringLiteral("++"), QStringLiteral("+"));
    m_verificationMessage.clear();
    const Busy busy(*this, {&SignInController::m_isVerificationLoading});
    ApiResponse response = co_await service().verifyOtp(phone, m_registration.typedCode());
    if (!self || !stillAsked(asking, era))
        co_return TokenResult{};
    if (!response.isOk())
        co_return TokenResult{reportFailure(m_verificationMessage, firstErrorMessage(response)), std::nullopt};
    const JsonValue body = response.body();
    std::optional<QString> token;
    std::optional<QString> temporaryToken;
    // The temporary token key takes precedence: if it is there, "token" is not read at all, even
    // if both are in the body.
    if (body["temporary_token"].exists())
        temporaryToken = tokenOf(body, "temporary_token");
    else
        token = tokenOf(body, "token");
    if (token) {
        // Unlike login(), this waits for the write, so the caller hears of success only after
        // saving has ended.
        co_await service().saveUserToken(*token);
        if (!self)
            co_return TokenResult{};
        co_return TokenResult{ResponseModel{kVerification, true}, std::nullopt};
    }
    if (temporaryToken)
        co_return TokenResult{ResponseModel{kVerification, true}, temporaryToken};
    co_return TokenResult{reportFailure(m_verificationMessage, missingTokenMessage(response)), std::nullopt};
}

// The order of the branches matters. A password reset goes first and ignores both tokens; then a
// full token signs in; then a temporary token either registers at once or opens the registration
// page.
QCoro::Task<void> SignInController::firebaseOtpLogin(QString code, QString phone, QString sessionInfo,
                                                   bool isForgetPassword, std::optional<QString> registrationName,
                                                   std::optional<QString> registrationAddress, PageHandle asking)
{
    QPointer<SignInController> self(this);
    const quint64 era = SessionEra::current();
    const Busy busy(*this, {&SignInController::m_isVerificationLoading});
    ApiResponse response = co_await service().firebaseAuthVerify(sessionInfo, phone, code, isForgetPassword);
    if (!self || !stillAsked(asking, era))
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(messages(), response, true);
        co_return;
    }
    const std::optional<QString> token = tokenOf(response.body(), "token");
    const std::optional<QString> tempToken = tokenOf(response.body(), "temp_token");
    if (isForgetPassword) {
        push(AuthRoutes::resetPassword, ResetPasswordArgs{phone, code});
    } else if (token) {
        co_await service().saveUserToken(*token);
        if (!self)
            co_return;
        openDashboardAlone();
    } else if (tempToken && registrationName && registrationAddress) {
        // `asking` is handed on so that the registration is tied to the same page as this request.
        ResponseModel registered =
            co_await m_registration.registerWithOtp(*registrationName, *registrationAddress, phone, *tempToken, asking);
        if (!self)
            co_return;
        if (registered.isSuccess)
            openDashboardAlone();
    } else if (tempToken) {
        // One missing detail is enough to get here: with a name but no address, the registration
        // page opens with the temporary token and the phone.
        push(AuthRoutes::otpRegistration, OtpRegistrationArgs{*tempToken, phone, QString()});
    } else {
        reportFailure(m_verificationMessage, missingTokenMessage(response));
    }
}

#include "moc_sign_in_controller.cpp"
