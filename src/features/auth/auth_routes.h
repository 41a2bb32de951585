#pragma once
#include "features/auth/domain/models/from_page.h"
#include "features/profile/domain/models/profile_model.h"

#include <QString>
#include <functional>
#include <optional>

class RouteTable;
struct AuthControllers;

// The account's pages, for the operations that open them by name.
namespace AuthRoutes {
inline const QString login = QStringLiteral("LoginScreen");
inline const QString otpLogin = QStringLiteral("OtpLoginScreen");
inline const QString signUp = QStringLiteral("AuthScreen");
inline const QString forgetPassword = QStringLiteral("ForgetPasswordScreen");
inline const QString onlySocialLogin = QStringLiteral("OnlySocialLoginWidget");
inline const QString verification = QStringLiteral("VerificationScreen");
inline const QString otpRegistration = QStringLiteral("OtpRegistrationScreen");
inline const QString resetPassword = QStringLiteral("ResetPasswordScreen");
inline const QString existingAccount = QStringLiteral("ExistingAccountBottomSheet");
} // namespace AuthRoutes

struct LoginArgs
{
    // Opened by a sign-out: back leaves nothing signed in behind.
    bool fromLogout = false;
};

// The sign-in by a code sent to the phone; fromLogout as for LoginArgs.
struct OtpLoginArgs
{
    bool fromLogout = false;
};

// The sign-in through outside accounts only; fromLogout as for LoginArgs.
struct OnlySocialLoginArgs
{
    bool fromLogout = false;
};

// The page where the code sent to `identity` (a phone in international form, or an
// e-mail address) is typed.
struct VerificationArgs
{
    QString identity;
    FromPage fromPage = FromPage::login;
    // The outside service's id of the code, when it sent one.
    QString verificationId;
    std::optional<QString> registrationName;
    std::optional<QString> registrationAddress;
};

// Finishing an account for a verified identity the backend does not know yet.
struct OtpRegistrationArgs
{
    QString tempToken;
    QString identity;
    QString name;
};

struct ResetPasswordArgs
{
    QString identity;
    QString resetToken;
};

// "Is this account yours?" for an outside sign-in whose e-mail an account already has.
struct ExistingAccountArgs
{
    ProfileModel profile;
    QString loginMedium;
};

// Each page is built with the account's controllers that `controllers` gives when it opens.
void registerAuthRoutes(RouteTable &table, std::function<AuthControllers()> controllers);
