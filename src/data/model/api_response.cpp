#include "data/model/api_response.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "data/datasource/remote/exception/session_expiry.h"

ApiResponse ApiResponse::fromResult(DioResult result)
{
    if (result.response)
        return withSuccess(std::move(*result.response));
    const DioFailure &failure = *result.failure;
    std::optional<int> status;
    if (failure.kind == DioFailureKind::badResponse && failure.response)
        status = failure.response->statusCode;
    ApiResponse api = withError(ApiErrorHandler::getMessage(failure), status);
    api.toldBySessionEnd = SessionExpiry::check(api) && SessionExpiry::tells();
    return api;
}

JsonValue ApiResponse::body() const
{
    static const JsonDocument empty;
    return response ? response->data.root() : empty.root();
}
