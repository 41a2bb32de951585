#pragma once

// The fixed texts a request failure is reported with (ApiErrorHandler). They are shown as
// they stand, in English on a page of either language, and callers and tests compare them.
namespace FailureTexts {

inline constexpr const char *connectionTimeout = "Connection timed out";
inline constexpr const char *sendTimeout = "Request timed out while sending data";
inline constexpr const char *receiveTimeout = "The server took too long to respond";
inline constexpr const char *badCertificate = "Secure connection could not be verified";
inline constexpr const char *cancelled = "Request was cancelled";
inline constexpr const char *noConnection = "No internet connection";
inline constexpr const char *unreachable = "Unable to connect to the server";
inline constexpr const char *unexpected = "An unexpected error occurred";
inline constexpr const char *sessionExpired = "Your session has expired. Please sign in again";
inline constexpr const char *forbidden = "You are not allowed to perform this action";
inline constexpr const char *notFound = "The requested resource was not found";
inline constexpr const char *invalid = "Please check the submitted information";
inline constexpr const char *tooMany = "Too many requests. Please try again shortly";
inline constexpr const char *unavailable = "The service is temporarily unavailable";
// Followed by " (<status>)" when there was an answer.
inline constexpr const char *requestFailed = "Request failed";

} // namespace FailureTexts
