#pragma once
#include "features/auth/controllers/social_sign_in_controller.h"
#include "features/auth/domain/services/apple_sign_in_client.h"

#include <QObject>
#include <QPointer>

class GoogleSignInController;

// Sign-in through an outside account: the account is confirmed by its own service,
// its token goes to the backend, and the answer decides where the customer goes.
namespace SocialLogin {

// `view` is the page that started it: once it is gone, nothing more is shown. The
// backend's answer belongs to the page `asking` (see SocialSignInController::socialLogin).
QCoro::Task<void> googleLogin(QPointer<QObject> view, QPointer<GoogleSignInController> google,
                              QPointer<SocialSignInController> social, PageHandle asking = {});
QCoro::Task<void> appleLogin(std::shared_ptr<AppleSignInClient> apple, QPointer<SocialSignInController> social);
// Not configured in this program: says so, and sends nothing.
void facebookLogin(MessageSink &messages);

// Where an answer of the outside sign-in leads: a code for an unverified phone, the
// dashboard for a token, the registration for a temporary token, the existing-account
// question for a known e-mail; otherwise the backend's error.
QCoro::Task<void> route(QPointer<SocialSignInController> social, bool isRoute, SocialRoute target);

} // namespace SocialLogin
