/*
 * Reads one product choice from a JSON object into three optional fields, the values as a text
 * list.
 */
#include "common/models/choice_options.h"

ChoiceOptions ChoiceOptions::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "choice");
    ChoiceOptions choice;
    choice.name = JsonRead::optString(json, "name");
    choice.title = JsonRead::optString(json, "title");
    choice.options = JsonRead::optStringList(json, "options");
    return choice;
}
