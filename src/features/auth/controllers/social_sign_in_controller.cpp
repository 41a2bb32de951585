// Outside accounts: signing in with Google (or another medium), registering such an
// account, and joining it to an existing one.
#include "features/auth/controllers/social_sign_in_controller.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "features/auth/controllers/auth_answers.h"
#include "features/auth/controllers/social_login.h"
#include "helper/busy_flags.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "helper/request_generation.h"
#include <QPointer>

using namespace AuthAnswers;

namespace {

using Busy = BusyFlags<SocialSignInController>;

// The outside sign-in's answer.
struct SocialAnswer
{
    std::optional<QString> error_message;
    std::optional<QString> token;
    std::optional<QString> temp_token;
    std::optional<QString> userPhone;
    bool userPhoneVerified = false;

    // Nested user data is optional: if "user" is missing or not an object, the phone stays empty
    // and unverified, and the tokens are still used.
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
            // Nothing is kept from this key or the next; they are read only so that their types
            // are checked.
            JsonRead::checkString(user, "email");
            static_cast<void>(JsonRead::optBool(user, "is_email_verified"));
        }
        return a;
    }
};

// Holding the shared pointer as a coroutine parameter keeps the client alive until the disconnect
// has finished, even if the caller drops its copy.
QCoro::Task<void> disconnectClient(std::shared_ptr<GoogleSignInClient> client)
{
    co_await client->disconnect();
}

} // namespace

SocialSignInController::SocialSignInController(AuthController &session, SignInController &signIn,
                                               AuthEnvironment environment)
    : AuthFlow(session, std::move(environment)), m_signIn(signIn)
{
}

// Gives null when the environment has no provider, so callers must test the result, as
// SocialLogin::route() does.
GoogleSignInController *SocialSignInController::googleSignIn() const
{
    return environment().googleSignIn ? environment().googleSignIn() : nullptr;
}

// Stores a token if there is one, then starts a route for each thing the answer holds. One answer
// can start several, so these are separate tests and not a chain of else branches.
QCoro::Task<void> SocialSignInController::socialLogin(SocialLoginModel model, PageHandle asking)
{
    QPointer<SocialSignInController> self(this);
    const quint64 era = SessionEra::current();
    Busy busy(*this, {&SocialSignInController::m_isLoading});
    ApiResponse response = co_await service().socialLogin(model);
    // The only test of page and session here. After the device token request below, just the
    // controller's existence is tested again.
    if (!self || !stillAsked(asking, era))
        co_return;
    if (!response.isOk()) {
        ApiChecker::checkApi(messages(), response);
        co_return;
    }
    // Whatever the answer opens finds the sign-in over.
    busy.lower();
    // An unusable answer becomes an empty one, which switches off the token and phone steps. The
    // profile step reads the body itself and can still run.
    const SocialAnswer answer = readRecord<SocialAnswer>(response.body()).value_or(SocialAnswer{});
    const bool hasToken = answer.token && !answer.token->isEmpty();
    if (hasToken) {
        // The write is started but not waited for, while the device token request after it is.
        // Every route therefore starts after that request has ended.
        fireAndForget(service().saveUserToken(*answer.token), "Save token");
        ApiResponse device = co_await service().updateDeviceToken();
        Q_UNUSED(device);
        if (!self)
            co_return;
        // Reported only after a sign-in with a token, and only if the environment can supply a
        // language code.
        if (environment().languageCode)
            fireAndForget(session().setCurrentLanguage(environment().languageCode()), "Language report");
    }
    const JsonValue body = response.body();
    // Each road starts on its own, in this order: a later page may replace an earlier one.
    SocialRoute base;
    // The shared part of every step. Each step copies it and sets a single target, because route()
    // acts only on the first target it finds.
    base.errorMessage = answer.error_message;
    base.loginMedium = model.medium;
    base.email = model.email;
    if (body["user"].exists()) {
        // A user record that cannot be read as a profile is passed over, so the existing-account
        // question is not opened for it.
        if (std::optional<ProfileModel> profile = readRecord<ProfileModel>(body["user"])) {
            SocialRoute step = base;
            step.profile = std::move(profile);
            fireAndForget(SocialLogin::route(this, true, step), "Social sign-in");
        }
    }
    // With both a profile and a token in the answer, the sheet is asked for first and the
    // dashboard after it, with a call that also removes earlier pages. Swapping the two steps
    // would change what the customer ends up seeing.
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
    // Either channel is enough: phone 0 with firebase 1 starts the step for an unverified number,
    // while 0 for both does not. sendVerificationCode() then still requires status 1 before it
    // asks for a code.
    if (answer.userPhone && !answer.userPhone->isEmpty() && !answer.userPhoneVerified && verification
        && (verification->phone == 1 || verification->firebase == 1)) {
        SocialRoute step = base;
        step.phone = answer.userPhone;
        fireAndForget(SocialLogin::route(this, true, step), "Social sign-in");
    }
    notifyListeners();
}

// The second part of the result is the temporary token, if any. A failure has none, and its text
// is also kept in the login error message.
QCoro::Task<std::pair<ResponseModel, std::optional<QString>>>
SocialSignInController::registerWithSocialMedia(QString name, QString email, QString phone, PageHandle asking)
{
    using Result = std::pair<ResponseModel, std::optional<QString>>;
    QPointer<SocialSignInController> self(this);
    const quint64 era = SessionEra::current();
    m_loginErrorMessage.clear();
    const Busy busy(*this, {&SocialSignInController::m_isVerificationLoading});
    ApiResponse response = co_await service().registerWithSocialMedia(name, email, phone);
    // Tests `self` first, since stillAsked() is a call on this object and must not run after it is
    // gone.
    if (!self || !stillAsked(asking, era))
        co_return Result{};
    if (!response.isOk())
        co_return Result{reportFailure(m_loginErrorMessage, firstErrorMessage(response)), std::nullopt};
    const std::optional<QString> token = tokenOf(response.body(), "token");
    const std::optional<QString> tempToken = tokenOf(response.body(), "temp_token");
    // Either token makes the registration a success, but only the full one is stored. With just a
    // temporary token, the caller gets it back and nobody is signed in yet.
    if (token)
        fireAndForget(service().saveUserToken(*token), "Save token");
    else if (!tempToken)
        co_return Result{reportFailure(m_loginErrorMessage, missingTokenMessage(response)), std::nullopt};
    co_return Result{ResponseModel{kVerification, true}, tempToken};
}

// Reports which way the check went through the message: "token" after a sign-in, "tempToken" when
// only a temporary token came, and an empty one when neither did. All three count as success, so
// success alone does not mean signed in.
QCoro::Task<SocialSignInController::TokenResult> SocialSignInController::existingAccountCheck(QString email, QString medium,
                                                                             int userResponse, PageHandle asking)
{
    QPointer<SocialSignInController> self(this);
    const quint64 era = SessionEra::current();
    const Busy busy(*this, {&SocialSignInController::m_isVerificationLoading});
    ApiResponse response = co_await service().existingAccountCheck(email, userResponse, medium);
    if (!self || !stillAsked(asking, era))
        co_return TokenResult{};
    if (!response.isOk())
        co_return TokenResult{reportFailure(m_loginErrorMessage, firstErrorMessage(response)), std::nullopt};
    const std::optional<QString> token = tokenOf(response.body(), "token");
    const std::optional<QString> tempToken = tokenOf(response.body(), "temp_token");
    if (token) {
        // Waited for, unlike in the registration above, so the token has been through saving
        // before the caller acts on the result.
        co_await service().saveUserToken(*token);
        if (!self)
            co_return TokenResult{};
        // A temporary token that came along is returned too, but the message "token" takes
        // precedence over it.
        co_return TokenResult{ResponseModel{QStringLiteral("token"), true}, tempToken};
    }
    if (tempToken)
        co_return TokenResult{ResponseModel{QStringLiteral("tempToken"), true}, tempToken};
    // The customer declined the existing account: nothing more to do, and no page to open.
    co_return TokenResult{ResponseModel{QString(), true}, std::nullopt};
}

void SocialSignInController::removeGoogleLogIn()
{
    // Starts the disconnect and returns without waiting, so the caller cannot tell from this call
    // when it has finished.
    fireAndForget(disconnectClient(environment().googleClients(QStringList())), "Google sign-out");
}

#include "moc_social_sign_in_controller.cpp"
