#pragma once
#include "data/datasource/remote/dio/http_response.h"

// The result of every repository call: the response, or an error text. Never both.
struct ApiResponse
{
    std::optional<HttpResponse> response;
    std::optional<QString> error;
    // The status the backend answered a failed request with; none when no answer came
    // (or for a success, whose status is the response's).
    std::optional<int> errorStatus;
    // A 401 whose ending of the session the customer has been told of (once for a
    // burst, see SessionExpiry), or one for a session already over (it ends nothing):
    // callers show no message of their own for it.
    bool toldBySessionEnd = false;

    static ApiResponse withSuccess(HttpResponse response) { return {std::move(response), std::nullopt, std::nullopt, false}; }
    static ApiResponse withError(QString error, std::optional<int> status = std::nullopt)
    {
        return {std::nullopt, std::move(error), status, false};
    }
    // What an action hands its caller in place of an answer that came after the session
    // that asked had ended (a sign-out, another sign-in): a failure nobody is told of, so
    // that nothing follows from it.
    static ApiResponse askedByAnEndedSession()
    {
        ApiResponse stale = withError(QStringLiteral("The session that asked has ended"));
        stale.toldBySessionEnd = true;
        return stale;
    }
    // The repository call pattern: a success, or the failure's text and status, after
    // the session-expiry step has seen the failure.
    static ApiResponse fromResult(DioResult result);

    int statusCode() const { return response ? response->statusCode : 0; }
    bool isOk() const { return response && response->statusCode == 200; }
    // The parsed body (null without a response); valid while this answer lives.
    JsonValue body() const;
};

// Returned by repository operations that a feature has no use for.
inline ApiResponse notImplemented() { return ApiResponse::withError(QStringLiteral("Not implemented")); }
