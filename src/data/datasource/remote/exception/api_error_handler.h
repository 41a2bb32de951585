#pragma once
#include "data/datasource/remote/dio/http_response.h"

// Turns any request failure into the one English text the user is shown.
class ApiErrorHandler
{
public:
    static QString getMessage(const DioFailure &failure);
    static QString badResponseMessage(const HttpResponse *response);
    static std::optional<QString> extractMessage(const JsonValue &body);

    // What a 401 does to the session; installed by the app context.
    static void setSessionExpiredHandler(std::function<void()> handler);

private:
    static std::function<void()> &sessionExpiredHandler();
};
