#include "features/product/domain/models/home_category_product.h"

HomeCategoryProduct HomeCategoryProduct::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "home category");
    HomeCategoryProduct block;
    block.id = optInt(json, "id");
    block.name = optString(json, "name");
    checkString(json, "slug");
    checkString(json, "icon");
    checkInt(json, "parent_id");
    checkInt(json, "position");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    block.products = optRecords<Product>(json, "products");
    return block;
}
