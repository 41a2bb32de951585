/*
 * Gets an account from Google or Apple, packs it into a SocialLoginModel and passes it to
 * SocialSignInController::socialLogin(), which comes back to route() once for each thing the
 * backend's answer calls for. route() then opens a page, asks for a phone code or shows an error.
 * The controllers arrive as QPointers because they can be destroyed during a wait, so they are
 * tested before use. A failed Google sign-in is shown to the user, while a failed Apple one is
 * only logged.
 */
#include "features/auth/controllers/social_login.h"
#include "common/basewidget/route_navigator.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/google_sign_in_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "helper/program_logging.h"
#include "localization/language_constrants.h"

#include <QDebug>

namespace {

// Falls back to the built-in text when the translation is empty. That text is read as Latin-1, so
// keep it within those characters.
QString translatedOr(const char *key, const char *english)
{
    const QString text = getTranslated(key);
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

QString googleFailedText()
{
    return translatedOr("google_sign_in_failed", "Google sign-in could not be completed. Please try again.");
}

} // namespace

namespace SocialLogin {

// Runs in two waits: the account from Google first, then the backend. A page or controller that
// goes away during the first wait ends the sign-in before anything is sent.
QCoro::Task<void> googleLogin(QPointer<QObject> view, QPointer<GoogleSignInController> google,
                              QPointer<SocialSignInController> social, PageHandle asking)
{
    try {
        if (!google || !social)
            co_return;
        std::optional<GoogleAccount> account = co_await google->login();
        // No account ends the attempt without a message; only a missing token or an exception
        // shows one.
        if (!view || !account || !google || !social)
            co_return;
        // Read after login() has finished, from the controller rather than from the returned
        // account, which supplies only the id and e-mail.
        const std::optional<QString> token = google->auth ? google->auth->accessToken : std::nullopt;
        if (!token || token->isEmpty()) {
            social->messages().showError(googleFailedText());
            co_return;
        }
        SocialLoginModel model;
        model.token = token;
        model.unique_id = account->id;
        model.medium = QStringLiteral("google");
        model.email = account->email;
        co_await social->socialLogin(model, asking);
    } catch (const std::exception &e) {
        // Logs only the type of the exception, which keeps its text out of the log.
        qCDebug(qorvelAccount).noquote() << QStringLiteral("Google sign-in failed: ") + readableTypeName(typeid(e));
        if (view && social)
            social->messages().showError(googleFailedText());
    }
}

// The client is taken as a shared pointer by value, so the coroutine keeps it alive while it waits
// for the credential.
QCoro::Task<void> appleLogin(std::shared_ptr<AppleSignInClient> apple, QPointer<SocialSignInController> social)
{
    try {
        AppleIdCredential credential = co_await apple->getAppleIdCredential();
        if (!social)
            co_return;
        SocialLoginModel model;
        model.token = credential.authorizationCode;
        // The authorization code fills both the token and the id.
        model.unique_id = credential.authorizationCode;
        model.medium = QStringLiteral("apple");
        model.email = credential.email.value_or(QString());
        // No page is passed, so the answer is not tied to one.
        co_await social->socialLogin(model);
    } catch (const std::exception &e) {
        qCDebug(qorvelAccount).noquote() << QStringLiteral("Apple sign-in failed: ") + readableTypeName(typeid(e));
    }
}

void facebookLogin(MessageSink &messages)
{
    messages.showError(translatedOr("social_login_not_available", "Facebook sign-in is not configured."));
}

// The first matching target wins, in the order phone, token, temporary token, profile. With
// isRoute false none of them is considered and the call ends in the error message.
QCoro::Task<void> route(QPointer<SocialSignInController> social, bool isRoute, SocialRoute target)
{
    if (!social)
        co_return;
    // May be null, in which case the page branches finish without opening anything.
    RouteNavigator *routes = social->routes();
    if (isRoute && target.phone) {
        SignUpModel model;
        model.phone = target.phone;
        co_await social->signIn().sendVerificationCode(social->customerVerification(), model, FromPage::login,
                                            QStringLiteral("phone"));
        co_return;
    }
    if (isRoute && target.token) {
        if (routes)
            routes->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{false});
        co_return;
    }
    if (isRoute && target.tempToken && !target.tempToken->isEmpty()) {
        // The Google account names the new customer; an Apple sign-in only has the
        // e-mail it sent.
        const GoogleSignInController *google = social->googleSignIn();
        // Google details are used only if the medium is not "apple" and an account is present.
        // Otherwise a Google account left from an earlier attempt could name an Apple customer.
        const bool fromGoogle = target.loginMedium != QStringLiteral("apple") && google && google->googleAccount;
        OtpRegistrationArgs args;
        args.tempToken = *target.tempToken;
        args.identity = fromGoogle ? google->googleAccount->email : target.email.value_or(QString());
        args.name = fromGoogle ? google->googleAccount->displayName.value_or(QString()) : QString();
        if (routes)
            routes->pushNamedAndRemoveUntil(AuthRoutes::otpRegistration, args);
        co_return;
    }
    if (isRoute && target.profile) {
        OverlayOptions options;
        options.kind = OverlayOptions::Kind::bottomSheet;
        options.fullHeight = true;
        if (routes)
            routes->showOverlayNamed(AuthRoutes::existingAccount,
                                     ExistingAccountArgs{*target.profile, target.loginMedium.value_or(QString())},
                                     options);
        co_return;
    }
    const QString message = target.errorMessage.value_or(QString());
    // A message of blanks only counts as empty and is replaced by the translated text.
    social->messages().showError(message.trimmed().isEmpty() ? getTranslated("social_sign_in_failed") : message);
}

} // namespace SocialLogin
