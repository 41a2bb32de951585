#pragma once
#include "helper/json_reader.h"

// One question of the shop's FAQ page; the answer is HTML.
struct Faq
{
    std::optional<QString> question;
    std::optional<QString> answer;

    static Faq fromJson(const JsonValue &json);
};
