/*
 * Reads values and displayable messages out of backend answers, each message function trying one
 * source after another and ending in a translated text.
 */
#include "features/auth/controllers/auth_answers.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "localization/language_constrants.h"

namespace AuthAnswers {

std::optional<QString> textOf(const JsonValue &body, const char *key)
{
    const JsonValue value = body[key];
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QString> tokenOf(const JsonValue &body, const char *key)
{
    // Blanks are not trimmed here: "" gives none, while " " still passes as a token.
    std::optional<QString> text = textOf(body, key);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

QString firstErrorMessage(const ApiResponse &response)
{
    const ErrorResponse error = ApiChecker::getError(response);
    // The list is read unchecked, so this relies on getError giving at least one entry.
    std::optional<QString> message = error.errors->front().message;
    if (!message || message->isEmpty())
        message = response.error;
    if ((!message || message->isEmpty()) && response.response)
        message = textOf(response.body(), "message"); // a 2xx other than 200
    if (!message || message->isEmpty())
        return getTranslated("request_failed");
    return *message;
}

QString missingTokenMessage(const ApiResponse &response)
{
    const std::optional<QString> message = textOf(response.body(), "message");
    // A message of blanks alone counts as missing, yet one with text is returned untrimmed.
    if (message && !message->trimmed().isEmpty())
        return *message;
    return getTranslated("verification_failed");
}

} // namespace AuthAnswers
