#pragma once
#include <QString>
#include <QList>
#include "core/language/language_model.h"
#include "data/local/settings_keys.h"

// The program's constants. The settings store's keys and the backend origin it may hold
// are the store's own (data/local/settings_keys.h), in the same namespace.
namespace AppConstants {

inline constexpr auto appName = "Qorvel";

// Backend paths.
inline constexpr auto configUri = "/api/v1/config";
inline constexpr auto guestIdUri = "/api/v1/get-guest-id";
inline constexpr auto logoutUri = "/api/v1/auth/logout";
inline constexpr auto setCurrentLanguage = "/api/v1/customer/language-change";
inline constexpr auto loginUri = "/api/v1/auth/login";
inline constexpr auto checkPhoneUri = "/api/v1/auth/check-phone";
inline constexpr auto checkEmailUri = "/api/v1/auth/check-email";
inline constexpr auto verifyOtpUri = "/api/v1/auth/verify-otp";
inline constexpr auto firebaseAuthVerify = "/api/v1/auth/firebase-auth-verify";
inline constexpr auto registrationWithOtp = "/api/v1/auth/registration-with-otp";
inline constexpr auto verifyPhoneUri = "/api/v1/auth/verify-phone";
inline constexpr auto verifyEmailUri = "/api/v1/auth/verify-email";
inline constexpr auto verifyProfileInfo = "/api/v1/auth/verify-profile-info";
inline constexpr auto verifyTokenUri = "/api/v1/auth/verify-token";
inline constexpr auto forgetPasswordUri = "/api/v1/auth/forgot-password";
inline constexpr auto resetPasswordUri = "/api/v1/auth/reset-password";
inline constexpr auto firebaseAuthTokenStore = "/api/v1/auth/firebase-auth-token-store";
inline constexpr auto socialLoginUri = "/api/v1/auth/social-customer-login";
inline constexpr auto registrationWithSocialMedia = "/api/v1/auth/registration-with-social-media";
inline constexpr auto existingAccountCheck = "/api/v1/auth/existing-account-check";

// The languages the user can pick, in the order of the language choice; the first is
// the default.
inline const QList<LanguageModel> languages{
    {QStringLiteral("assets/images/ar.png"), QStringLiteral("العربية"), QStringLiteral("ar"), QStringLiteral("IQ")},
    {QStringLiteral("assets/images/en.png"), QStringLiteral("English"), QStringLiteral("en"), QStringLiteral("US")},
};

} // namespace AppConstants
