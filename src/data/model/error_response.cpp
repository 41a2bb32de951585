#include "data/model/error_response.h"

Errors Errors::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "error entry");
    return Errors{JsonRead::optString(json, "code"), JsonRead::optString(json, "message")};
}

ErrorResponse ErrorResponse::fromJson(const Json &json)
{
    ErrorResponse r;
    r.errors = JsonRead::optList<Errors>(json, "errors", [](const Json &e) { return Errors::fromJson(e); });
    return r;
}
