/*
 * Reads one page of the wallet history from JSON, its entries included, for the controller to keep
 * or merge. Fields read with the opt functions may be missing and then stay empty, while an
 * entry's four amounts are required.
 */
#include "features/wallet/domain/models/transaction_model.h"

using namespace JsonRead;

WalletTransactioList WalletTransactioList::fromJson(const JsonValue &json)
{
    requireObject(json, "wallet entry");
    WalletTransactioList entry;
    entry.id = optInt(json, "id");
    entry.user_id = optInt(json, "user_id");
    entry.transaction_id = optString(json, "transaction_id");
    entry.credit = requireMoney(json, "credit");
    entry.debit = requireMoney(json, "debit");
    entry.admin_bonus = requireMoney(json, "admin_bonus");
    entry.balance = requireMoney(json, "balance");
    entry.transaction_type = optString(json, "transaction_type");
    entry.reference = optString(json, "reference");
    entry.created_at = optString(json, "created_at");
    entry.updated_at = optString(json, "updated_at");
    entry.payment_method = optString(json, "payment_method");
    return entry;
}

TransactionModel TransactionModel::fromJson(const JsonValue &json)
{
    requireObject(json, "wallet history");
    TransactionModel page;
    page.limit = optInt(json, "limit");
    page.offset = optInt(json, "offset");
    // A missing balance becomes 0 here, unlike an entry's amounts, whose absence refuses the
    // entry. The missing list below stays none and does not become an empty one.
    page.total_wallet_balance = optMoney(json, "total_wallet_balance").value_or(Money());
    page.total_wallet_transactio = optInt(json, "total_wallet_transactio");
    page.wallet_transactio_list = optRecords<WalletTransactioList>(json, "wallet_transactio_list");
    return page;
}
