#pragma once
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>

class AuthController;
class PasswordResetController;
class QObject;
class RegistrationController;
class SignInController;
class SocialSignInController;

// The account's controllers as its pages are given them: the session and the four flows.
// Any may be null (a page built without the registry, or one that went away).
struct AuthControllers
{
    QPointer<AuthController> session;
    QPointer<SignInController> signIn;
    QPointer<RegistrationController> registration;
    QPointer<PasswordResetController> passwordReset;
    QPointer<SocialSignInController> socialSignIn;

    // A code is being checked, an account finished or a password set, by any flow: the
    // verification pages show one spinner whichever flow the request belongs to.
    bool verifying() const;
    // A code is being asked for again, by any flow.
    bool resending() const;
    // A password or outside-account sign-in runs.
    bool signingIn() const;
    // The error the password sign-in form shows: the last registration's.
    QString loginErrorMessage() const;
    // Calls `redraw` (in `receiver`'s context) whenever any of them changes.
    void onChange(QObject *receiver, const std::function<void()> &redraw) const;
};
