#include "features/auth/controllers/auth_controller.h"
#include "common/basewidget/message_sink.h"
#include "common/basewidget/route_navigator.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/google_sign_in_controller.h"
#include "features/auth/controllers/social_login.h"
#include "features/dashboard/dashboard_routes.h"
#include "helper/api_checker.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"
#include <QPointer>

AuthController::AuthController(std::shared_ptr<AuthServiceInterface> service, std::shared_ptr<MessageSink> messages,
                               AuthEnvironment environment)
    : m_service(std::move(service)), m_messages(std::move(messages)), m_env(std::move(environment))
{
    Q_ASSERT(m_messages);
    if (!m_env.phoneVerification)
        m_env.phoneVerification = std::make_shared<UnavailablePhoneVerificationService>();
    if (!m_env.googleClients)
        m_env.googleClients = NoGoogleSignInClient::factory();
}

QCoro::Task<void> AuthController::getGuestIdUrl()
{
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->getGuestId();
    if (!self)
        co_return;
    if (response.isOk()) {
        // An answer without a usable guest id stores nothing: the stored id (or the
        // shared guest "1") stays, rather than a text such as "null" becoming the id.
        const QString id = guestIdText(response.body());
        if (!id.isEmpty())
            m_service->saveGuestId(id);
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

QString AuthController::guestIdText(const JsonValue &body)
{
    const JsonValue id = body["guest_id"];
    if (id.isString())
        return id.toString().trimmed();
    if (id.isNumber())
        return id.textForm();
    return {};
}

QCoro::Task<void> AuthController::logOut()
{
    // Success and failure are alike to the caller: the session ends either way.
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->logout();
    Q_UNUSED(response);
    if (!self)
        co_return;
}

QCoro::Task<void> AuthController::setCurrentLanguage(QString languageCode)
{
    // The backend only records the customer's language; its answer changes nothing here.
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->setLanguageCode(languageCode);
    Q_UNUSED(response);
    if (!self)
        co_return;
}

void AuthController::setCountryCode(const QString &dialCode, bool notify)
{
    countryDialCode = dialCode;
    if (notify)
        notifyListeners();
}

void AuthController::updateSelectedIndex(int index, bool notify)
{
    selectedIndex = index;
    if (notify)
        notifyListeners();
}

void AuthController::toggleTermsCheck()
{
    isAcceptTerms = !isAcceptTerms;
    notifyListeners();
}

void AuthController::toggleRememberMe()
{
    isActiveRememberMe = !isActiveRememberMe;
    notifyListeners();
}

void AuthController::toggleIsNumberLogin(std::optional<bool> value, bool isUpdate)
{
    isNumberLogin = value ? *value : !isNumberLogin;
    if (isUpdate)
        notifyListeners();
}

void AuthController::isSentToMail(bool flag)
{
    sentToMail = flag;
    notifyListeners();
}

void AuthController::updateVerificationCode(const QString &code)
{
    typedCode = code;
    canVerify = code.size() == 6;
    notifyListeners();
}

// ---------------------------------------------------------------------------------
// Reading the answers

namespace {

const QString kVerification = QStringLiteral("verification");

// A text under `key`; none for a missing key or another type.
std::optional<QString> textOf(const JsonValue &body, const char *key)
{
    const JsonValue value = body[key];
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// A token is a non-empty text: an empty, null or missing one signs nobody in, and the
// token store refuses it anyway.
std::optional<QString> tokenOf(const JsonValue &body, const char *key)
{
    std::optional<QString> text = textOf(body, key);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

// The message a failed answer is shown with: the first entry of its error list, else
// its error text.
QString firstErrorMessage(const ApiResponse &response)
{
    const ErrorResponse error = ApiChecker::getError(response);
    std::optional<QString> message = error.errors->front().message;
    if (!message || message->isEmpty())
        message = response.error;
    if ((!message || message->isEmpty()) && response.response)
        message = textOf(response.body(), "message"); // a 2xx other than 200
    if (!message || message->isEmpty())
        return getTranslated("request_failed");
    return *message;
}

// An answer of 200 that should have carried a token and did not: the backend's own
// message when it has one.
QString missingTokenMessage(const ApiResponse &response)
{
    const std::optional<QString> message = textOf(response.body(), "message");
    if (message && !message->trimmed().isEmpty())
        return *message;
    return getTranslated("verification_failed");
}

// The password sign-in's answer. Any key of another type makes the whole answer unusable.
struct LoginAnswer
{
    std::optional<QString> message;
    std::optional<QString> token;
    std::optional<QString> temporary_token;
    std::optional<QString> email;
    std::optional<QString> phone;
    bool is_phone_verified = false;
    bool is_email_verified = false;

    static LoginAnswer fromJson(const JsonValue &json)
    {
        JsonRead::requireObject(json, "login answer");
        LoginAnswer a;
        a.message = JsonRead::optString(json, "message");
        a.token = JsonRead::optString(json, "token");
        a.temporary_token = JsonRead::optString(json, "temporary_token");
        a.email = JsonRead::optString(json, "email");
        a.phone = JsonRead::optString(json, "phone");
        a.is_phone_verified = JsonRead::optBool(json, "is_phone_verified").value_or(false);
        a.is_email_verified = JsonRead::optBool(json, "is_email_verified").value_or(false);
        return a;
    }
};

// The outside sign-in's answer.
struct SocialAnswer
{
    std::optional<QString> error_message;
    std::optional<QString> token;
    std::optional<QString> temp_token;
    std::optional<QString> userPhone;
    bool userPhoneVerified = false;

    static SocialAnswer fromJson(const JsonValue &json)
    {
        JsonRead::requireObject(json, "social sign-in answer");
        SocialAnswer a;
        a.error_message = JsonRead::optString(json, "error_message");
        a.token = JsonRead::optString(json, "token");
        a.temp_token = JsonRead::optString(json, "temp_token");
        const JsonValue user = json["user"];
        if (user.isObject()) {
            a.userPhone = JsonRead::optString(user, "phone");
            a.userPhoneVerified = JsonRead::optBool(user, "is_phone_verified").value_or(false);
            JsonRead::checkString(user, "email");
            static_cast<void>(JsonRead::optBool(user, "is_email_verified"));
        }
        return a;
    }
};

} // namespace

std::optional<CustomerVerification> AuthController::customerVerification() const
{
    return m_env.customerVerification ? m_env.customerVerification() : std::nullopt;
}

GoogleSignInController *AuthController::googleSignIn() const
{
    return m_env.googleSignIn ? m_env.googleSignIn() : nullptr;
}

ResponseModel AuthController::reportFailure(QString &kept, QString message)
{
    kept = std::move(message);
    m_messages->showError(kept);
    return ResponseModel{kept, false};
}

void AuthController::openDashboardAlone()
{
    if (m_env.routes)
        m_env.routes->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
}

void AuthController::push(const QString &route, const RouteArgs &args)
{
    if (m_env.routes)
        m_env.routes->pushNamed(route, args);
}

// ---------------------------------------------------------------------------------
// Sign-in

QCoro::Task<ResponseModel> AuthController::login(QString phone, QString password)
{
    QPointer<AuthController> self(this);
    isLoading = true;
    loginErrorMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->login(phone, password);
    if (!self)
        co_return ResponseModel{};
    isLoading = false;
    ResponseModel result{response.error, false};
    if (!response.isOk()) {
        notifyListeners();
        ApiChecker::checkApi(*m_messages, response);
        co_return result;
    }
    m_service->clearGuestId();
    const std::optional<LoginAnswer> answer = readRecord<LoginAnswer>(response.body());
    bool stored = false;
    if (answer && answer->token && !answer->token->isEmpty()) {
        // The client carries the token from here on; the write finishes on its own.
        fireAndForget(m_service->saveUserToken(*answer->token), "Save token");
        stored = m_service->isLoggedIn();
        ApiResponse device = co_await m_service->updateDeviceToken();
        Q_UNUSED(device);
        if (!self)
            co_return ResponseModel{};
    } else if (answer && answer->temporary_token) {
        const std::optional<CustomerVerification> verification = customerVerification();
        const bool askBackendsNumber = !answer->is_phone_verified && verification && verification->email == 0
                                       && answer->phone;
        const QString identity = askBackendsNumber ? *answer->phone : phone;
        SignUpModel model;
        model.phone = identity;
        model.email = identity;
        co_await sendVerificationCode(verification, model, FromPage::login, QStringLiteral("phone"));
        if (!self)
            co_return ResponseModel{};
    }
    result = ResponseModel{kVerification, stored};
    notifyListeners();
    isLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<void> AuthController::sendVerificationCode(std::optional<CustomerVerification> verification,
                                                       SignUpModel signUpModel, FromPage fromPage, QString type)
{
    QPointer<AuthController> self(this);
    resendButtonLoading = true;
    notifyListeners();
    // Without a configuration that asks for codes, nothing is asked for.
    if (verification && verification->status == 1) {
        if (type == QLatin1String("email") && verification->email == 1) {
            ResponseModel sent = co_await checkEmail(signUpModel.email.value_or(QString()), fromPage);
            Q_UNUSED(sent);
        } else if (type == QLatin1String("phone")) {
            ResponseModel sent = co_await checkPhone(signUpModel.phone.value_or(QString()), fromPage);
            Q_UNUSED(sent);
        }
        if (!self)
            co_return;
    }
    resendButtonLoading = false;
    notifyListeners();
}

QCoro::Task<ResponseModel> AuthController::checkPhone(QString phone, FromPage fromPage)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    verificationMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->checkPhone(phone);
    if (!self)
        co_return ResponseModel{};
    isVerificationLoading = false;
    notifyListeners();
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(verificationMessage, firstErrorMessage(response));
    } else {
        result = ResponseModel{textOf(response.body(), "token"), true};
        // A resend stays on the verification page it came from.
        if (fromPage != FromPage::verification)
            push(AuthRoutes::verification, VerificationArgs{phone, fromPage, {}, {}, {}});
    }
    notifyListeners();
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::checkEmail(QString email, FromPage fromPage)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    resendButtonLoading = true;
    verificationMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->checkEmail(email);
    if (!self)
        co_return ResponseModel{};
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(verificationMessage, firstErrorMessage(response));
    } else {
        result = ResponseModel{textOf(response.body(), "token"), true};
        if (fromPage == FromPage::profile || fromPage == FromPage::login)
            push(AuthRoutes::verification, VerificationArgs{email, fromPage, {}, {}, {}});
    }
    isVerificationLoading = false;
    resendButtonLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::checkPhoneForOtp(QString phone, FromPage fromPage,
                                                            std::optional<QString> registrationName,
                                                            std::optional<QString> registrationAddress)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    verificationMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->checkPhone(phone);
    if (!self)
        co_return ResponseModel{};
    isVerificationLoading = false;
    notifyListeners();
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(verificationMessage, firstErrorMessage(response));
    } else {
        const std::optional<QString> token = textOf(response.body(), "token");
        result = ResponseModel{token, true};
        const bool inactive = token == QStringLiteral("inactive");
        const QString message = textOf(response.body(), "message").value_or(QString());
        if (fromPage != FromPage::verification && !inactive)
            push(AuthRoutes::verification,
                 VerificationArgs{phone, fromPage, {}, registrationName, registrationAddress});
        else if (inactive)
            m_messages->showError(message);
        else
            m_messages->showSuccess(message); // a code sent again is good news, not a failure
    }
    notifyListeners();
    co_return result;
}

QCoro::Task<AuthController::TokenResult> AuthController::verifyPhoneForOtp(QString phone)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    phone.replace(QStringLiteral("++"), QStringLiteral("+"));
    verificationMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->verifyOtp(phone, typedCode);
    if (!self)
        co_return TokenResult{};
    notifyListeners();
    TokenResult result;
    if (!response.isOk()) {
        result = TokenResult{reportFailure(verificationMessage, firstErrorMessage(response)), std::nullopt};
    } else {
        const JsonValue body = response.body();
        std::optional<QString> token;
        std::optional<QString> temporaryToken;
        if (body["temporary_token"].exists())
            temporaryToken = tokenOf(body, "temporary_token");
        else
            token = tokenOf(body, "token");
        if (token) {
            co_await m_service->saveUserToken(*token);
            if (!self)
                co_return TokenResult{};
            result = TokenResult{ResponseModel{kVerification, true}, std::nullopt};
        } else if (temporaryToken) {
            result = TokenResult{ResponseModel{kVerification, true}, temporaryToken};
        } else {
            result = TokenResult{reportFailure(verificationMessage, missingTokenMessage(response)), std::nullopt};
        }
    }
    isVerificationLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<void> AuthController::firebaseOtpLogin(QString code, QString phone, QString sessionInfo,
                                                   bool isForgetPassword, std::optional<QString> registrationName,
                                                   std::optional<QString> registrationAddress)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    notifyListeners();
    ApiResponse response = co_await m_service->firebaseAuthVerify(sessionInfo, phone, code, isForgetPassword);
    if (!self)
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response, true);
    } else {
        const std::optional<QString> token = tokenOf(response.body(), "token");
        const std::optional<QString> tempToken = tokenOf(response.body(), "temp_token");
        if (isForgetPassword) {
            push(AuthRoutes::resetPassword, ResetPasswordArgs{phone, code});
        } else if (token) {
            co_await m_service->saveUserToken(*token);
            if (!self)
                co_return;
            openDashboardAlone();
        } else if (tempToken && registrationName && registrationAddress) {
            ResponseModel registered = co_await registerWithOtp(*registrationName, *registrationAddress, phone, *tempToken);
            if (!self)
                co_return;
            if (registered.isSuccess)
                openDashboardAlone();
        } else if (tempToken) {
            push(AuthRoutes::otpRegistration, OtpRegistrationArgs{*tempToken, phone, QString()});
        } else {
            reportFailure(verificationMessage, missingTokenMessage(response));
        }
    }
    isVerificationLoading = false;
    notifyListeners();
}

// ---------------------------------------------------------------------------------
// Registration, verification and reset

QCoro::Task<ResponseModel> AuthController::registerWithOtp(QString name, QString address, QString phone,
                                                           QString tempToken)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    loginErrorMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->registerWithOtp(name, address, phone, tempToken);
    if (!self)
        co_return ResponseModel{};
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(loginErrorMessage, firstErrorMessage(response));
    } else if (const std::optional<QString> token = tokenOf(response.body(), "token")) {
        co_await m_service->saveUserToken(*token);
        if (!self)
            co_return ResponseModel{};
        result = ResponseModel{kVerification, true};
    } else {
        result = reportFailure(loginErrorMessage, missingTokenMessage(response));
    }
    isVerificationLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::verifyPhone(QString phone)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    phone.replace(QStringLiteral("++"), QStringLiteral("+"));
    verificationMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->verifyPhone(phone.trimmed(), typedCode);
    if (!self)
        co_return ResponseModel{};
    isVerificationLoading = false;
    notifyListeners();
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(verificationMessage, firstErrorMessage(response));
    } else if (const std::optional<QString> token = tokenOf(response.body(), "token")) {
        result = ResponseModel{textOf(response.body(), "message"), true};
        co_await m_service->saveUserToken(*token);
        if (!self)
            co_return ResponseModel{};
    } else {
        result = reportFailure(verificationMessage, missingTokenMessage(response));
    }
    isVerificationLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::verifyEmail(QString email)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    verificationMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->verifyEmail(email, typedCode);
    if (!self)
        co_return ResponseModel{};
    notifyListeners();
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(verificationMessage, firstErrorMessage(response));
    } else if (const std::optional<QString> token = tokenOf(response.body(), "token")) {
        co_await m_service->saveUserToken(*token);
        if (!self)
            co_return ResponseModel{};
        result = ResponseModel{textOf(response.body(), "message"), true};
    } else {
        result = reportFailure(verificationMessage, missingTokenMessage(response));
    }
    isVerificationLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::verifyProfileInfo(QString identity, QString type)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    verificationMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->verifyProfileInfo(identity, typedCode, type);
    if (!self)
        co_return ResponseModel{};
    ResponseModel result;
    if (!response.isOk()) {
        result = reportFailure(verificationMessage, firstErrorMessage(response));
    } else {
        if (m_env.refreshProfile)
            m_env.refreshProfile();
        m_messages->showSuccess(textOf(response.body(), "message").value_or(QString()));
        result = ResponseModel{kVerification, true};
    }
    isVerificationLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::verifyToken(QString identity)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    notifyListeners();
    ApiResponse response = co_await m_service->verifyToken(identity, typedCode);
    if (!self)
        co_return ResponseModel{};
    isVerificationLoading = false;
    notifyListeners();
    if (!response.isOk())
        co_return ResponseModel{firstErrorMessage(response), false};
    co_return ResponseModel{textOf(response.body(), "message"), true};
}

QCoro::Task<std::optional<ResponseModel>> AuthController::forgetPassword(
    std::optional<CustomerVerification> verification, QString identity, QString type)
{
    QPointer<AuthController> self(this);
    isForgotPasswordLoading = true;
    isSentToMail(false);
    notifyListeners();
    // Only a phone number goes through the text-message service.
    if (type == QLatin1String("phone") && verification && verification->firebase == 1 && verification->phone == 1) {
        co_await firebaseVerifyPhoneNumber(identity, FromPage::forgetPassword);
        if (!self)
            co_return std::nullopt;
        isForgotPasswordLoading = false;
        notifyListeners();
        co_return std::nullopt;
    }
    ResponseModel result = co_await _forgetPassword(identity, type);
    if (!self)
        co_return std::nullopt;
    isForgotPasswordLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<ResponseModel> AuthController::_forgetPassword(QString identity, QString type)
{
    QPointer<AuthController> self(this);
    isForgotPasswordLoading = true;
    resendButtonLoading = true;
    notifyListeners();
    ApiResponse response = co_await m_service->forgetPassword(identity, type);
    if (!self)
        co_return ResponseModel{};
    ResponseModel result;
    if (!response.isOk()) {
        result = ResponseModel{firstErrorMessage(response), false};
        ApiChecker::checkApi(*m_messages, response);
    } else {
        result = ResponseModel{textOf(response.body(), "message"), true};
        isSentToMail(textOf(response.body(), "type") == QStringLiteral("sent_to_mail"));
    }
    resendButtonLoading = false;
    isForgotPasswordLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<ApiResponse> AuthController::resetPassword(QString identity, QString otp, QString password,
                                                       QString confirmPassword)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    notifyListeners();
    ApiResponse response = co_await m_service->resetPassword(identity.trimmed(), otp, password, confirmPassword);
    if (!self)
        co_return response;
    isVerificationLoading = false;
    notifyListeners();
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

QCoro::Task<void> AuthController::firebaseVerifyPhoneNumber(QString phone, FromPage fromPage,
                                                            std::optional<QString> registrationName,
                                                            std::optional<QString> registrationAddress)
{
    isVerificationLoading = true;
    resendButtonLoading = true;
    notifyListeners();
    // The service answers later, each callback on its own: the controller may be gone by then.
    QPointer<AuthController> self(this);
    PhoneVerificationService::Callbacks callbacks;
    callbacks.codeSent = [self, phone, fromPage, registrationName, registrationAddress](
                             const QString &verificationId, std::optional<int>) {
        if (!self)
            return;
        self->isVerificationLoading = false;
        self->resendButtonLoading = false;
        self->notifyListeners();
        fireAndForget(self->onCodeSent(phone, verificationId, fromPage, registrationName, registrationAddress),
                      "Phone verification");
    };
    callbacks.failed = [self](const QString &code) {
        if (!self)
            return;
        self->isVerificationLoading = false;
        self->resendButtonLoading = false;
        self->notifyListeners();
        self->m_messages->showError(_phoneAuthErrorMessage(code));
    };
    callbacks.completed = [] {};
    callbacks.timedOut = [self](const QString &) {
        if (self)
            self->resendButtonLoading = false;
    };
    m_env.phoneVerification->verifyPhoneNumber(phone, m_env.phoneVerificationTimeout, std::move(callbacks));
    if (!self)
        co_return;
    resendButtonLoading = false;
    notifyListeners();
}

QCoro::Task<void> AuthController::onCodeSent(QString phone, QString verificationId, FromPage fromPage,
                                             std::optional<QString> registrationName,
                                             std::optional<QString> registrationAddress)
{
    QPointer<AuthController> self(this);
    co_await callFirebaseStoretiken(phone, verificationId);
    if (!self)
        co_return;
    this->verificationId = verificationId;
    if (fromPage != FromPage::verification)
        push(AuthRoutes::verification,
             VerificationArgs{phone, fromPage, verificationId, registrationName, registrationAddress});
}

QCoro::Task<void> AuthController::callFirebaseStoretiken(QString phone, QString verificationId)
{
    // The backend only keeps the id to check the code against; its answer says nothing here.
    QPointer<AuthController> self(this);
    ApiResponse response = co_await m_service->firebaseAuthTokenStore(phone, verificationId);
    Q_UNUSED(response);
    if (!self)
        co_return;
}

QString AuthController::_phoneAuthErrorMessage(const QString &code)
{
    const char *key = "phone_auth_failed";
    const char *english = "We could not send the verification code.";
    if (code == QLatin1String("invalid-phone-number")) {
        key = "phone_auth_invalid";
        english = "Please enter a valid phone number.";
    } else if (code == QLatin1String("operation-not-allowed") || code == QLatin1String("app-not-authorized")) {
        key = "phone_auth_region_blocked";
        english = "Verification is not available for this country.";
    } else if (code == QLatin1String("too-many-requests")) {
        key = "phone_auth_too_many_requests";
        english = "Too many attempts. Please try again later.";
    } else if (code == QLatin1String("quota-exceeded")) {
        key = "phone_auth_quota_exceeded";
        english = "Verification messages are temporarily unavailable.";
    }
    const QString text = getTranslated(key);
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

// ---------------------------------------------------------------------------------
// Outside accounts

QCoro::Task<void> AuthController::socialLogin(SocialLoginModel model)
{
    QPointer<AuthController> self(this);
    isLoading = true;
    notifyListeners();
    ApiResponse response = co_await m_service->socialLogin(model);
    if (!self)
        co_return;
    if (!response.isOk()) {
        isLoading = false;
        ApiChecker::checkApi(*m_messages, response);
        notifyListeners();
        co_return;
    }
    isLoading = false;
    const SocialAnswer answer = readRecord<SocialAnswer>(response.body()).value_or(SocialAnswer{});
    const bool hasToken = answer.token && !answer.token->isEmpty();
    if (hasToken) {
        fireAndForget(m_service->saveUserToken(*answer.token), "Save token");
        ApiResponse device = co_await m_service->updateDeviceToken();
        Q_UNUSED(device);
        if (!self)
            co_return;
        if (m_env.languageCode)
            fireAndForget(setCurrentLanguage(m_env.languageCode()), "Language report");
    }
    const JsonValue body = response.body();
    // Each road starts on its own, in this order: a later page may replace an earlier one.
    SocialRoute base;
    base.errorMessage = answer.error_message;
    base.loginMedium = model.medium;
    base.email = model.email;
    if (body["user"].exists()) {
        if (std::optional<ProfileModel> profile = readRecord<ProfileModel>(body["user"])) {
            SocialRoute step = base;
            step.profile = std::move(profile);
            fireAndForget(SocialLogin::route(this, true, step), "Social sign-in");
        }
    }
    if (hasToken) {
        SocialRoute step = base;
        step.token = answer.token;
        fireAndForget(SocialLogin::route(this, true, step), "Social sign-in");
    }
    if (answer.temp_token && !answer.temp_token->isEmpty()) {
        SocialRoute step = base;
        step.tempToken = answer.temp_token;
        fireAndForget(SocialLogin::route(this, true, step), "Social sign-in");
    }
    const std::optional<CustomerVerification> verification = customerVerification();
    if (answer.userPhone && !answer.userPhone->isEmpty() && !answer.userPhoneVerified && verification
        && (verification->phone == 1 || verification->firebase == 1)) {
        SocialRoute step = base;
        step.phone = answer.userPhone;
        fireAndForget(SocialLogin::route(this, true, step), "Social sign-in");
    }
    notifyListeners();
}

QCoro::Task<std::pair<ResponseModel, std::optional<QString>>>
AuthController::registerWithSocialMedia(QString name, QString email, QString phone)
{
    using Result = std::pair<ResponseModel, std::optional<QString>>;
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    loginErrorMessage.clear();
    notifyListeners();
    ApiResponse response = co_await m_service->registerWithSocialMedia(name, email, phone);
    if (!self)
        co_return Result{};
    Result result;
    if (!response.isOk()) {
        result = Result{reportFailure(loginErrorMessage, firstErrorMessage(response)), std::nullopt};
    } else {
        const std::optional<QString> token = tokenOf(response.body(), "token");
        const std::optional<QString> tempToken = tokenOf(response.body(), "temp_token");
        if (token) {
            fireAndForget(m_service->saveUserToken(*token), "Save token");
            result = Result{ResponseModel{kVerification, true}, tempToken};
        } else if (tempToken) {
            result = Result{ResponseModel{kVerification, true}, tempToken};
        } else {
            result = Result{reportFailure(loginErrorMessage, missingTokenMessage(response)), std::nullopt};
        }
    }
    isVerificationLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<AuthController::TokenResult> AuthController::existingAccountCheck(QString email, QString medium,
                                                                             int userResponse)
{
    QPointer<AuthController> self(this);
    isVerificationLoading = true;
    notifyListeners();
    ApiResponse response = co_await m_service->existingAccountCheck(email, userResponse, medium);
    if (!self)
        co_return TokenResult{};
    TokenResult result;
    if (!response.isOk()) {
        result = TokenResult{reportFailure(loginErrorMessage, firstErrorMessage(response)), std::nullopt};
    } else {
        const std::optional<QString> token = tokenOf(response.body(), "token");
        const std::optional<QString> tempToken = tokenOf(response.body(), "temp_token");
        if (token) {
            co_await m_service->saveUserToken(*token);
            if (!self)
                co_return TokenResult{};
            result = TokenResult{ResponseModel{QStringLiteral("token"), true}, tempToken};
        } else if (tempToken) {
            result = TokenResult{ResponseModel{QStringLiteral("tempToken"), true}, tempToken};
        } else {
            // The customer declined the existing account: nothing more to do, and no page to open.
            result = TokenResult{ResponseModel{QString(), true}, std::nullopt};
        }
    }
    isVerificationLoading = false;
    notifyListeners();
    co_return result;
}

namespace {
QCoro::Task<void> disconnectClient(std::shared_ptr<GoogleSignInClient> client)
{
    co_await client->disconnect();
}
} // namespace

void AuthController::removeGoogleLogIn()
{
    fireAndForget(disconnectClient(m_env.googleClients(QStringList())), "Google sign-out");
}
