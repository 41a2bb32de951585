/*
 * Reads one FAQ entry, keeping question and answer; the other keys are only checked for their
 * type, and a mismatch fails the record.
 */
#include "core/config/faq.h"

Faq Faq::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "faq entry");
    Faq faq;
    JsonRead::optInt(json, "id");
    faq.question = JsonRead::optString(json, "question");
    faq.answer = JsonRead::optString(json, "answer");
    JsonRead::optInt(json, "ranking");
    JsonRead::optInt(json, "status");
    JsonRead::optString(json, "created_at");
    JsonRead::optString(json, "updated_at");
    return faq;
}
