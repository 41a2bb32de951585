/*
 * Reads the find-what-you-need answer from the top down: the model reads its tiles, and each tile
 * its sub-categories. Both lower levels run the same check over keys that are not kept, which
 * extends the common category check with two more integers.
 */
#include "common/models/find_what_you_need_model.h"
#include "common/models/category_model.h"

namespace {

// The keys a tile and its sub-categories carry but nobody shows.
void checkCategoryKeys(const JsonValue &json)
{
    CategoryRecordKeys::check(json);
    JsonRead::checkInt(json, "home_status");
    JsonRead::checkInt(json, "priority");
}

} // namespace

Childes Childes::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "sub-category");
    Childes child;
    child.id = optInt(json, "id");
    child.name = optString(json, "name");
    checkCategoryKeys(json);
    // The count must be present here too, but the record does not keep it.
    requireIntOrText(json, "sub_category_product_count");
    child.icon = optRecord<ImageFullUrl>(json, "icon_full_url");
    return child;
}

FindWhatYouNeed FindWhatYouNeed::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "find-what-you-need tile");
    FindWhatYouNeed tile;
    tile.id = optInt(json, "id");
    tile.name = optString(json, "name");
    checkCategoryKeys(json);
    tile.productCount = requireIntOrText(json, "product_count");
    tile.childes = optRecords<Childes>(json, "childes");
    // The tile's own image is checked and dropped, while a sub-category's image is kept in its
    // icon field.
    checkRecord<ImageFullUrl>(json, "icon_full_url");
    return tile;
}

FindWhatYouNeedModel FindWhatYouNeedModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "find what you need");
    FindWhatYouNeedModel model;
    model.findWhatYouNeed = optRecords<FindWhatYouNeed>(json, "find_what_you_need");
    return model;
}
