#include "data/model/api_response.h"
#include "data/datasource/remote/exception/api_error_handler.h"

ApiResponse ApiResponse::fromResult(DioResult result)
{
    if (result.response)
        return withSuccess(std::move(*result.response));
    return withError(ApiErrorHandler::getMessage(*result.failure));
}

JsonValue ApiResponse::body() const
{
    static const JsonDocument empty;
    return response ? response->data.root() : empty.root();
}
