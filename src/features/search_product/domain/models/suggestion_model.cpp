/*
 * Turns the suggestion answer into records: each reader demands a JSON object first, then leaves a
 * missing field absent instead of failing, and the outer one reads its entries through the inner.
 */
#include "features/search_product/domain/models/suggestion_model.h"

Products Products::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "suggested product");
    Products product;
    product.id = optInt(json, "id");
    product.name = optString(json, "name");
    return product;
}

SuggestionModel SuggestionModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "suggestions");
    SuggestionModel model;
    model.products = JsonRead::optRecords<Products>(json, "products");
    return model;
}
