/*
 * Turns the backend's nested category JSON into three levels of records. Each parent reads its
 * children through optRecords, so one call on a top-level category reads the whole tree below it.
 * The keys shared by the levels go through one common check and are not kept. The ticks are not
 * read from the JSON, so a fresh record starts unticked.
 */
#include "common/models/category_model.h"

void CategoryRecordKeys::check(const JsonValue &json)
{
    using namespace JsonRead;
    checkString(json, "slug");
    checkString(json, "icon");
    checkInt(json, "parent_id");
    checkInt(json, "position");
    checkString(json, "created_at");
    checkString(json, "updated_at");
}

SubSubCategory SubSubCategory::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "sub-sub-category");
    SubSubCategory category;
    category.id = optInt(json, "id");
    category.name = optString(json, "name");
    CategoryRecordKeys::check(json);
    return category;
}

SubCategory SubCategory::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "sub-category");
    SubCategory category;
    category.id = optInt(json, "id");
    category.name = optString(json, "name");
    CategoryRecordKeys::check(json);
    category.childes = optRecords<SubSubCategory>(json, "childes");
    return category;
}

CategoryModel CategoryModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "category");
    CategoryModel category;
    category.id = optInt(json, "id");
    category.name = optString(json, "name");
    CategoryRecordKeys::check(json);
    category.childes = optRecords<SubCategory>(json, "childes");
    // The image record comes from "icon_full_url"; the plain "icon" key has only been checked as
    // text above.
    category.icon = optRecord<ImageFullUrl>(json, "icon_full_url");
    return category;
}
