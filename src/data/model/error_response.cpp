/*
 * Turns an error body into typed entries; an entry must be an object, but its code and message may
 * be absent.
 */
#include "data/model/error_response.h"

Errors Errors::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "error entry");
    return Errors{JsonRead::optString(json, "code"), JsonRead::optString(json, "message")};
}

ErrorResponse ErrorResponse::fromJson(const JsonValue &json)
{
    ErrorResponse r;
    r.errors = JsonRead::optRecords<Errors>(json, "errors");
    return r;
}
