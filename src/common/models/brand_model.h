#pragma once
#include "data/model/image_full_url.h"
#include "helper/json_reader.h"

#include <memory>
#include <optional>
#include <vector>

// One brand; the tick is the filter dialogs' and never read.
struct BrandModel
{
    std::optional<qint64> id;
    std::optional<QString> name;
    bool isChecked = false;
    std::optional<ImageFullUrl> image;

    static BrandModel fromJson(const JsonValue &json);
};

// One page of the brand list. The brands are shared records: a list and its sorted
// copy hold the same objects, so a tick follows the brand and not its position.
struct Brand
{
    std::optional<qint64> totalSize;
    std::optional<qint64> limit;
    std::optional<qint64> offset; // the page number of this answer
    std::optional<std::vector<std::shared_ptr<BrandModel>>> brands;

    static Brand fromJson(const JsonValue &json);
    Json toJson() const;
};

// The "brands" of an answer as fresh records; none when the key is absent or null.
std::optional<std::vector<std::shared_ptr<BrandModel>>> readBrandRecords(const JsonValue &json);
