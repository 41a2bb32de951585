/*
 * Reads the two records that say whether the in-house shop is closed for now or on vacation. In
 * both, a missing status becomes 0.
 */
#include "core/config/inhouse_temporary_close.h"

InhouseTemporaryClose InhouseTemporaryClose::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "inhouse_temporary_close");
    InhouseTemporaryClose close;
    close.status = JsonRead::optLenientInt(json, "status").value_or(0);
    return close;
}

InhouseVacationAdd InhouseVacationAdd::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "inhouse_vacation_add");
    InhouseVacationAdd vacation;
    // Read with optInt, not the lenient reader used for the closure above, so the two statuses
    // need not accept the same forms.
    vacation.status = JsonRead::optInt(json, "status").value_or(0);
    vacation.vacation_start_date = JsonRead::optString(json, "vacation_start_date");
    vacation.vacation_end_date = JsonRead::optString(json, "vacation_end_date");
    JsonRead::optString(json, "vacation_note");
    return vacation;
}
