/*
 * Turns the shop's compare and attribute answers into records. Each fromJson() first requires an
 * object, then keeps the fields that the records have; some others are only checked.
 */
#include "features/compare/domain/models/compare_model.h"

CompareLists CompareLists::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "compare entry");
    CompareLists entry;
    entry.id = optInt(json, "id");
    // Checked but not stored, like the two dates below: the record has no field for them.
    checkInt(json, "user_id");
    entry.product_id = optInt(json, "product_id");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    entry.product = optRecord<Product>(json, "product");
    return entry;
}

CompareModel CompareModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "compare list");
    CompareModel model;
    model.compare_lists = JsonRead::optRecords<CompareLists>(json, "compare_lists");
    return model;
}

AttributeModel AttributeModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "attribute");
    AttributeModel attribute;
    // The id isn't kept either; the record carries the name alone.
    checkInt(json, "id");
    attribute.name = optString(json, "name");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    return attribute;
}
