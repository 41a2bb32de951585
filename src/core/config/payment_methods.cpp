/*
 * Reads one payment gateway entry with its optional title and image. All fields may be empty after
 * reading, so users must check them before showing a gateway.
 */
#include "core/config/payment_methods.h"

AdditionalDatas AdditionalDatas::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "additional_datas");
    AdditionalDatas d;
    d.gateway_title = JsonRead::optString(json, "gateway_title");
    d.gateway_image = JsonRead::optString(json, "gateway_image");
    return d;
}

PaymentMethods PaymentMethods::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "payment method");
    PaymentMethods m;
    m.key_name = JsonRead::optString(json, "key_name");
    // An entry without this record is still accepted.
    m.additional_datas = JsonRead::optRecord<AdditionalDatas>(json, "additional_datas");
    return m;
}
