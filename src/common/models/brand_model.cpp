/*
 * Reads brands, alone or as a page of a longer list, and writes a page's paging figures back.
 * Brand::fromJson leaves the list to readBrandRecords, which reads plain values first and then
 * moves to shared records.
 */
#include "common/models/brand_model.h"
#include "helper/json_full.h"

BrandModel BrandModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "brand");
    BrandModel brand;
    brand.id = optInt(json, "id");
    brand.name = optString(json, "name");
    // The old-style "image" key is not stored; the image field is filled from "image_full_url"
    // below.
    checkString(json, "image");
    checkInt(json, "status");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    checkInt(json, "brand_products_count");
    brand.image = optRecord<ImageFullUrl>(json, "image_full_url");
    return brand;
}

std::optional<std::vector<std::shared_ptr<BrandModel>>> readBrandRecords(const JsonValue &json)
{
    const std::optional<std::vector<BrandModel>> brands = JsonRead::optRecords<BrandModel>(json, "brands");
    // An absent list stays distinct from an empty one, which comes back as a vector with no
    // records.
    if (!brands)
        return std::nullopt;
    std::vector<std::shared_ptr<BrandModel>> records;
    records.reserve(brands->size());
    // Each brand is copied into a new object, so a second read of the same answer shares no ticks
    // with the first.
    for (const BrandModel &brand : *brands)
        records.push_back(std::make_shared<BrandModel>(brand));
    return records;
}

Brand Brand::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "brand page");
    Brand page;
    page.totalSize = optInt(json, "total_size");
    page.limit = optInt(json, "limit");
    page.offset = optInt(json, "offset");
    page.brands = readBrandRecords(json);
    return page;
}

Json Brand::toJson() const
{
    Json json = Json::object();
    // The brands are not written: a page read back from this output has its three figures but no
    // list.
    json["total_size"] = totalSize ? Json(*totalSize) : Json();
    json["limit"] = limit ? Json(*limit) : Json();
    json["offset"] = offset ? Json(*offset) : Json();
    return json;
}
