#include "data/datasource/remote/exception/api_checker.h"
#include "data/datasource/remote/exception/session_expiry.h"
#include "helper/message_sink.h"
#include <QDebug>

void ApiChecker::checkApi(MessageSink &messages, const ApiResponse &apiResponse, bool firebaseResponse)
{
    if (!apiResponse.error) {
        // A success status other than 200: the caller did not take it, but there is
        // nothing wrong to tell the user.
        qDebug() << "Unhandled success status" << apiResponse.statusCode();
        return;
    }
    // The session's end has said so already, once for the whole burst.
    if (apiResponse.toldBySessionEnd)
        return;
    if (*apiResponse.error == QLatin1String("Failed to load data - status code: 401")) {
        SessionExpiry::endSession();
        return;
    }
    QString message = *apiResponse.error;
    if (firebaseResponse)
        message.replace(QLatin1Char('_'), QLatin1Char(' '));
    messages.showError(message);
}

ErrorResponse ApiChecker::getError(const ApiResponse &apiResponse)
{
    // Callers show the first entry's message, so the list is never empty: without a
    // readable entry it holds the error text (no message when there is none either).
    if (apiResponse.response && apiResponse.response->data.root().isObject()) {
        if (auto parsed = readRecord<ErrorResponse>(apiResponse.response->data)) {
            if (parsed->errors && !parsed->errors->empty())
                return *parsed;
        }
    }
    ErrorResponse fallback;
    fallback.errors = std::vector<Errors>{Errors{std::nullopt, apiResponse.error}};
    return fallback;
}
