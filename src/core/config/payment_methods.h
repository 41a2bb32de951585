#pragma once
#include "helper/json_reader.h"

struct AdditionalDatas
{
    std::optional<QString> gateway_title;
    std::optional<QString> gateway_image;

    static AdditionalDatas fromJson(const JsonValue &json);
};

// One digital payment gateway the shop has switched on.
struct PaymentMethods
{
    std::optional<QString> key_name;
    std::optional<AdditionalDatas> additional_datas;

    static PaymentMethods fromJson(const JsonValue &json);
};
