#pragma once
#include "data/datasource/remote/dio/http_response.h"

// Turns any request failure into the one English text the user is shown. Only the
// text: what a 401 does to the session is SessionExpiry's step.
class ApiErrorHandler
{
public:
    static QString getMessage(const DioFailure &failure);
    static QString badResponseMessage(const HttpResponse *response);
    static std::optional<QString> extractMessage(const JsonValue &body);
};
