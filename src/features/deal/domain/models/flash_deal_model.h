#pragma once
#include "helper/json_reader.h"

#include <optional>

// The backend's one time-limited sale: its id (which fetches its products) and its
// last day ("yyyy-MM-dd").
struct FlashDealModel
{
    std::optional<qint64> id;
    std::optional<QString> endDate;

    static FlashDealModel fromJson(const JsonValue &json);
};
