/*
 * Reads one entry of the configuration's "currency_list"; the shop configuration later takes
 * symbol and rate from such entries. Fields that are absent stay empty, the exchange rate
 * included, so users must handle a currency without one.
 */
#include "core/config/currency_list.h"

CurrencyList CurrencyList::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "currency");
    CurrencyList currency;
    currency.id = JsonRead::optInt(json, "id");
    currency.name = JsonRead::optString(json, "name");
    currency.symbol = JsonRead::optString(json, "symbol");
    currency.code = JsonRead::optString(json, "code");
    currency.status = JsonRead::optBool(json, "status");
    // A number, or the text of one ("1.5").
    currency.exchange_rate = JsonRead::optMoneyOrText(json, "exchange_rate");
    // The timestamps are checked as text and dropped.
    JsonRead::optString(json, "created_at");
    JsonRead::optString(json, "updated_at");
    return currency;
}
