/*
 * Folds the state of the session and the flows into single answers for the pages, computed afresh
 * at each call, with a null controller counting as idle and without a message.
 */
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/controllers/social_sign_in_controller.h"

bool AuthControllers::verifying() const
{
    return (signIn && signIn->isVerificationLoading()) || (registration && registration->isVerificationLoading())
           || (passwordReset && passwordReset->isVerificationLoading())
           || (socialSignIn && socialSignIn->isVerificationLoading());
}

bool AuthControllers::resending() const
{
    return (signIn && signIn->resendButtonLoading()) || (registration && registration->resendButtonLoading())
           || (passwordReset && passwordReset->resendButtonLoading());
}

bool AuthControllers::signingIn() const
{
    return (signIn && signIn->isLoading()) || (socialSignIn && socialSignIn->isLoading());
}

QString AuthControllers::loginErrorMessage() const
{
    // Registration's message wins when both flows hold one: "A" there and "B" in socialSignIn
    // gives "A", and "B" shows only once the first is empty.
    if (registration && !registration->loginErrorMessage().isEmpty())
        return registration->loginErrorMessage();
    return socialSignIn ? socialSignIn->loginErrorMessage() : QString();
}

void AuthControllers::onChange(QObject *receiver, const std::function<void()> &redraw) const
{
    // The pointers are read once, so a controller put in the struct later is not connected.
    // Calling this twice for one receiver connects twice, and each change then redraws twice.
    const ChangeNotifier *notifiers[] = {session, signIn, registration, passwordReset, socialSignIn};
    for (const ChangeNotifier *notifier : notifiers)
        if (notifier)
            QObject::connect(notifier, &ChangeNotifier::changed, receiver, redraw);
}
