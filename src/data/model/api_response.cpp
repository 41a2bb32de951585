#include "data/model/api_response.h"
#include "data/datasource/remote/exception/api_error_handler.h"

ApiResponse ApiResponse::fromResult(DioResult result)
{
    if (result.response)
        return withSuccess(std::move(*result.response));
    return withError(ApiErrorHandler::getMessage(*result.failure));
}

const Json &ApiResponse::body() const
{
    static const Json empty;
    return response ? response->data : empty;
}
