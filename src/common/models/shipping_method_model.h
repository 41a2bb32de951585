#pragma once
#include "helper/record_list.h"
#include "helper/json_reader.h"
#include "helper/money.h"

#include <vector>

// One shipping method a seller (or the shop itself) offers.
struct ShippingMethodModel
{
    std::optional<qint64> id; // a JSON integer
    std::optional<QString> title;
    std::optional<Money> cost; // a number or a text holding one
    std::optional<QString> duration;

    static ShippingMethodModel fromJson(const JsonValue &json);
};

// The method chosen for one cart group ("all_cart_group" for the whole in-house cart).
struct ChosenShippingMethodModel
{
    std::optional<qint64> id;
    std::optional<QString> cart_group_id;
    qint64 shipping_method_id = 0; // from its text form: 3 and "3" alike
    Money shipping_cost;           // from its text form: 12.5 and "12.50" alike
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<qint64> is_check_item_exist; // 1: the cost counts in the cart's totals

    static ChosenShippingMethodModel fromJson(const JsonValue &json);
    // The seven keys with the kept values.
    Json toJson() const;
};

// The answers' lists, read whole or not at all: one element that does not read fails
// the answer.
using ShippingMethodList = RecordList<ShippingMethodModel>;
using ChosenShippingMethodList = RecordList<ChosenShippingMethodModel>;
