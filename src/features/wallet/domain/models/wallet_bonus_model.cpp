/*
 * Reads the shop's add-fund offers from JSON: the outer record holds the list, and each offer is
 * read by BonusList. An offer needs its three amounts and its active flag; its texts, dates and id
 * may be missing.
 */
#include "features/wallet/domain/models/wallet_bonus_model.h"

using namespace JsonRead;

BonusList BonusList::fromJson(const JsonValue &json)
{
    requireObject(json, "wallet offer");
    BonusList offer;
    offer.id = optInt(json, "id");
    offer.title = optString(json, "title");
    offer.description = optString(json, "description");
    offer.bonus_type = optString(json, "bonus_type");
    offer.bonus_amount = requireMoney(json, "bonus_amount");
    offer.min_add_money_amount = requireMoney(json, "min_add_money_amount");
    offer.max_bonus_amount = requireMoney(json, "max_bonus_amount");
    offer.start_date_time = optString(json, "start_date_time");
    offer.end_date_time = optString(json, "end_date_time");
    const JsonValue active = json["is_active"];
    // Only a JSON boolean counts: a missing flag, 1 or "true" goes to fail and is not read as on
    // or off.
    if (!active.isBool())
        fail("is_active", "true or false");
    offer.is_active = active.toBool();
    offer.created_at = optString(json, "created_at");
    offer.updated_at = optString(json, "updated_at");
    return offer;
}

WalletBonusModel WalletBonusModel::fromJson(const JsonValue &json)
{
    requireObject(json, "wallet offers");
    WalletBonusModel model;
    model.bonus_list = optRecords<BonusList>(json, "bonus_list");
    return model;
}
