#include "data/model/api_response.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "data/datasource/remote/exception/session_expiry.h"
#include "helper/request_generation.h"

ApiResponse ApiResponse::fromResult(DioResult result)
{
    if (result.response)
        return withSuccess(std::move(*result.response));
    const DioFailure &failure = *result.failure;
    std::optional<int> status;
    if (failure.kind == DioFailureKind::badResponse && failure.response)
        status = failure.response->statusCode;
    ApiResponse api = withError(ApiErrorHandler::getMessage(failure), status);
    if (result.sessionEra && *result.sessionEra != SessionEra::current() && SessionExpiry::expires(api)) {
        // A 401 for a session that has ended since it was asked (signed out, or someone
        // signed in meanwhile): it refuses a token no longer used and ends nothing of
        // the present one, and nobody is told.
        api.toldBySessionEnd = true;
        return api;
    }
    api.toldBySessionEnd = SessionExpiry::check(api) && SessionExpiry::tells();
    return api;
}

JsonValue ApiResponse::body() const
{
    static const JsonDocument empty;
    return response ? response->data.root() : empty.root();
}
