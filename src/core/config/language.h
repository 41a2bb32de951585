#pragma once
#include "helper/json_reader.h"

// Entries of the configuration that are only checked for their shape: the record
// keeps how many there are, nothing of their content.
struct Language
{
    static Language fromJson(const JsonValue &json);
};

struct ColorsModel
{
    static ColorsModel fromJson(const JsonValue &json);
};

struct SocialLogin
{
    static SocialLogin fromJson(const JsonValue &json);
};

struct OfflinePayment
{
    static OfflinePayment fromJson(const JsonValue &json);
};
