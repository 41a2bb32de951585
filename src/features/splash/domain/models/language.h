#pragma once
#include "helper/json_reader.h"

// Entries of the configuration that are only checked for their shape: the record
// keeps how many there are, nothing of their content.
struct Language
{
    static Language fromJson(const Json &json);
};

struct ColorsModel
{
    static ColorsModel fromJson(const Json &json);
};

struct SocialLogin
{
    static SocialLogin fromJson(const Json &json);
};

struct OfflinePayment
{
    static OfflinePayment fromJson(const Json &json);
};
