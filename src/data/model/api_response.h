#pragma once
#include "data/datasource/remote/dio/http_response.h"

// The result of every repository call: the response, or an error text. Never both.
struct ApiResponse
{
    std::optional<HttpResponse> response;
    std::optional<QString> error;

    static ApiResponse withSuccess(HttpResponse response) { return {std::move(response), std::nullopt}; }
    static ApiResponse withError(QString error) { return {std::nullopt, std::move(error)}; }
    // The repository call pattern: a success, or the failure's text.
    static ApiResponse fromResult(DioResult result);

    int statusCode() const { return response ? response->statusCode : 0; }
    bool isOk() const { return response && response->statusCode == 200; }
    // The parsed body (null without a response); valid while this answer lives.
    JsonValue body() const;
};

// Returned by repository operations that a feature has no use for.
inline ApiResponse notImplemented() { return ApiResponse::withError(QStringLiteral("Not implemented")); }
