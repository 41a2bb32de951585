#pragma once
#include <QString>
#include <QList>
#include "localization/models/language_model.h"

class SettingsStore;

namespace AppConstants {

inline constexpr auto appName = "Qorvel";

// The backend origin: the settings file's "backend/base_url", else the compiled-in default.
QString baseUrl(const SettingsStore &settings);
inline constexpr auto baseUrlKey = "backend/base_url";

// Settings-store keys.
inline constexpr auto intro = "intro";
inline constexpr auto currency = "currency";
inline constexpr auto languageCode = "language_code";
inline constexpr auto countryCode = "country_code";
inline constexpr auto theme = "theme";
inline constexpr auto userLoginToken = "user_login_token";
inline constexpr auto guestId = "guestId";
inline constexpr auto userLogData = "user_log_data";
inline constexpr auto userEmail = "user_email";
inline constexpr auto userPassword = "user_password";
inline constexpr auto searchProduct = "search_product";
inline constexpr auto textScale = "display/text_scale";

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
