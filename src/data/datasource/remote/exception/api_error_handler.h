#pragma once
#include "data/datasource/remote/dio/http_response.h"

struct MultipartResponse;

// Turns any request failure into the one English text the user is shown. Only the
// text: what a 401 does to the session is SessionExpiry's step.
class ApiErrorHandler
{
public:
    static QString getMessage(const DioFailure &failure);
    // An upload that was not accepted: why no answer came, or the backend's text for the
    // status it answered with, as for any other request.
    static QString getMessage(const MultipartResponse &response);
    static QString badResponseMessage(const HttpResponse *response);
    static std::optional<QString> extractMessage(const JsonValue &body);
};
