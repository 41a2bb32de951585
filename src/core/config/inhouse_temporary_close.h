#pragma once
#include "helper/json_reader.h"

// Whether the in-house shop is closed for now (1) or open (0).
struct InhouseTemporaryClose
{
    qint64 status = 0;

    static InhouseTemporaryClose fromJson(const JsonValue &json);
};

// The in-house shop's vacation window.
struct InhouseVacationAdd
{
    qint64 status = 0;
    std::optional<QString> vacation_start_date;
    std::optional<QString> vacation_end_date;

    static InhouseVacationAdd fromJson(const JsonValue &json);
};
