#include "core/config/refund_policy.h"

RefundPolicy RefundPolicy::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "policy");
    RefundPolicy policy;
    // The backend sends the status as 1 or as "1".
    policy.status = JsonRead::optIntOrText(json, "status");
    policy.content = JsonRead::optString(json, "content");
    return policy;
}
