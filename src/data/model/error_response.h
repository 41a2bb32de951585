#pragma once
#include "helper/json_reader.h"

struct Errors
{
    std::optional<QString> code;
    std::optional<QString> message;
    static Errors fromJson(const JsonValue &json);
};

// The backend's error body: {"errors": [{"code", "message"}]}.
struct ErrorResponse
{
    std::optional<std::vector<Errors>> errors;
    static ErrorResponse fromJson(const JsonValue &json);
};
