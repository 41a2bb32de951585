#pragma once
#include "data/model/image_full_url.h"
#include "helper/json_reader.h"

#include <optional>
#include <vector>

// One sub-category of a find-what-you-need tile.
struct Childes
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<ImageFullUrl> icon;

    static Childes fromJson(const JsonValue &json);
};

// One category tile of the home's find-what-you-need block.
struct FindWhatYouNeed
{
    std::optional<qint64> id;
    std::optional<QString> name;
    // Required; a number or a text of digits.
    qint64 productCount = 0;
    std::optional<std::vector<Childes>> childes;

    static FindWhatYouNeed fromJson(const JsonValue &json);
};

// The find-what-you-need answer: the tiles, absent when the answer has none.
struct FindWhatYouNeedModel
{
    std::optional<std::vector<FindWhatYouNeed>> findWhatYouNeed;

    static FindWhatYouNeedModel fromJson(const JsonValue &json);
};
