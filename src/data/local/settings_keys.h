#pragma once
#include <QString>

class SettingsStore;

// The keys of what the settings store keeps, with the backend origin it may hold. They
// belong to the program's constants (AppConstants, utill/app_constants.h, which
// includes this file) and live by the store, so that the HTTP client reads them
// without the constants of the screens above it.
namespace AppConstants {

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

} // namespace AppConstants
