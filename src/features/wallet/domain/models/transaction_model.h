#pragma once
#include "helper/json_reader.h"
#include "helper/money.h"

#include <optional>
#include <vector>

// One entry of the customer's wallet history. Amounts are JSON numbers (integers or
// reals); an entry without one of the four amounts, or with another type anywhere, does
// not read.
struct WalletTransactioList
{
    std::optional<qint64> id;
    std::optional<qint64> user_id;
    std::optional<QString> transaction_id;
    Money credit;
    Money debit;
    Money admin_bonus;
    Money balance;
    // The type key ("add_fund", "order_place", ...), shown translated.
    std::optional<QString> transaction_type;
    std::optional<QString> reference;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    // The gateway of a top-up, its words joined by "_".
    std::optional<QString> payment_method;

    // Money in: a credit above 0; anything else counts as money out.
    bool isCredit() const { return credit.sign() > 0; }

    static WalletTransactioList fromJson(const JsonValue &json);
};

// One page of the wallet history as the backend answers it; the controller merges the
// later pages of one filter into the first.
struct TransactionModel
{
    std::optional<qint64> limit;
    // The page answered, from 1.
    std::optional<qint64> offset;
    // 0 when the answer has none.
    Money total_wallet_balance;
    // The entries under the filter asked for.
    std::optional<qint64> total_wallet_transactio;
    // None when the answer has no list at all (drawn as still loading), which is not
    // the same as an empty one (drawn as "no history").
    std::optional<std::vector<WalletTransactioList>> wallet_transactio_list;

    static TransactionModel fromJson(const JsonValue &json);
};
