#pragma once
#include "helper/json_reader.h"

#include <QStringList>

// One choice a product offers (a size, a fabric): the option values in the backend's
// order. The product list, the product page and the cart read it.
struct ChoiceOptions
{
    std::optional<QString> name;  // the choice's key in an add-to-cart body, such as "choice_1"
    std::optional<QString> title; // what the shopper reads, such as "Size"
    std::optional<QStringList> options;

    static ChoiceOptions fromJson(const JsonValue &json);
};
