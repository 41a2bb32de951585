#pragma once
#include "features/auth/domain/models/from_page.h"
#include "features/auth/domain/models/sign_up_model.h"
#include "core/config/customer_verification.h"
#include "core/profile/profile_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QObject;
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

// What other features ask of the account beyond who is signed in (the core's Session):
// done by the run's account controllers, and nothing without them.
namespace AuthFeature {
// Asks the backend for a guest id, unless one is stored or one asked in this session is
// on its way; the session keeps it when the answer gives one.
QCoro::Task<void> fetchGuestId();
// Tells the backend that the customer signs out. Its answer changes nothing: the caller
// ends the session (Session::clear) either way.
QCoro::Task<void> logOut();
// Sends a code to the customer's changed e-mail address or phone (`type` "email" or
// "phone"), as the sign-in does, and opens the page where it is typed.
QCoro::Task<void> sendVerificationCode(std::optional<CustomerVerification> verification, SignUpModel signUpModel,
                                       FromPage fromPage, QString type);
// The country dial code the account's forms share with the other forms that take a
// phone number (a new address, the contact form); none without the account's forms.
std::optional<QString> dialCode();
// Makes `dialCode` the shared one; `notify` false changes it without telling anyone.
void setDialCode(const QString &dialCode, bool notify = true);
// Calls `redraw` (in `receiver`'s context) whenever the shared dial code may have changed.
void onDialCodeChange(QObject *receiver, const std::function<void()> &redraw);
} // namespace AuthFeature
