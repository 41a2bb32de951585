#pragma once
#include "data/model/api_response.h"

#include <QString>
#include <optional>

// How the account operations read the backend's answers (shared by the flows of
// AuthController, each in a file of its own).
namespace AuthAnswers {

// The message of a result whose screens only look at whether it succeeded.
inline const QString kVerification = QStringLiteral("verification");

// A text under `key`; none for a missing key or another type.
std::optional<QString> textOf(const JsonValue &body, const char *key);
// A token is a non-empty text: an empty, null or missing one signs nobody in, and the
// token store refuses it anyway.
std::optional<QString> tokenOf(const JsonValue &body, const char *key);
// The message a failed answer is shown with: the first entry of its error list, else
// its error text.
QString firstErrorMessage(const ApiResponse &response);
// An answer of 200 that should have carried a token and did not: the backend's own
// message when it has one.
QString missingTokenMessage(const ApiResponse &response);

} // namespace AuthAnswers
