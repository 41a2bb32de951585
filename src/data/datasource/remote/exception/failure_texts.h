#pragma once
#include <array>

// The fixed English texts a request failure is reported with (ApiErrorHandler), each
// with the translation key of the same message, so a toast can show it in the
// program's language. Callers and tests compare the English texts: they stay as they are.
namespace FailureTexts {

struct Text
{
    const char *english;
    const char *key;
};

inline constexpr Text connectionTimeout{"Connection timed out", "failure_connection_timeout"};
inline constexpr Text sendTimeout{"Request timed out while sending data", "failure_send_timeout"};
inline constexpr Text receiveTimeout{"The server took too long to respond", "failure_receive_timeout"};
inline constexpr Text badCertificate{"Secure connection could not be verified", "failure_bad_certificate"};
inline constexpr Text cancelled{"Request was cancelled", "failure_cancelled"};
inline constexpr Text noConnection{"No internet connection", "failure_no_connection"};
inline constexpr Text unreachable{"Unable to connect to the server", "failure_unreachable"};
inline constexpr Text unexpected{"An unexpected error occurred", "failure_unexpected"};
inline constexpr Text sessionExpired{"Your session has expired. Please sign in again", "failure_session_expired"};
inline constexpr Text forbidden{"You are not allowed to perform this action", "failure_forbidden"};
inline constexpr Text notFound{"The requested resource was not found", "failure_not_found"};
inline constexpr Text invalid{"Please check the submitted information", "failure_invalid"};
inline constexpr Text tooMany{"Too many requests. Please try again shortly", "failure_too_many"};
inline constexpr Text unavailable{"The service is temporarily unavailable", "failure_unavailable"};
// Followed by " (<status>)" when there was an answer.
inline constexpr Text requestFailed{"Request failed", "failure_request_failed"};

inline constexpr std::array all{connectionTimeout, sendTimeout, receiveTimeout, badCertificate, cancelled,
                                noConnection, unreachable, unexpected, sessionExpired, forbidden,
                                notFound, invalid, tooMany, unavailable, requestFailed};

} // namespace FailureTexts
