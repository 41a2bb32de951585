#pragma once
#include "helper/json_reader.h"

#include <QString>
#include <optional>
#include <vector>

// The offline methods the shop offers (a bank transfer, a money transfer office): the
// account details the shopper pays to and the questions the shopper answers so that the
// shop can match the payment. Read only; every field may be absent.

// One account detail shown to the shopper ("input_name" : "input_data").
struct MethodFields
{
    std::optional<QString> inputName;
    std::optional<QString> inputData;

    static MethodFields fromJson(const JsonValue &json);
};

// One question: its key ("customer_input", the answer is sent under it), its hint and
// whether an answer is required (1).
struct MethodInformations
{
    std::optional<QString> customerInput;
    std::optional<QString> customerPlaceholder;
    std::optional<qint64> isRequired;

    bool required() const { return isRequired == 1; }

    static MethodInformations fromJson(const JsonValue &json);
};

struct OfflineMethods
{
    std::optional<qint64> id;
    std::optional<QString> methodName;
    std::optional<std::vector<MethodFields>> methodFields;
    std::optional<std::vector<MethodInformations>> methodInformations;

    static OfflineMethods fromJson(const JsonValue &json);
};

// The answer of the offline method list.
struct OfflinePaymentModel
{
    std::optional<std::vector<OfflineMethods>> offlineMethods;

    // The methods, or none at all.
    const std::vector<OfflineMethods> &methods() const;

    static OfflinePaymentModel fromJson(const JsonValue &json);
};
