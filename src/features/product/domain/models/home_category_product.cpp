#include "features/product/domain/models/home_category_product.h"
#include "features/category/domain/models/category_model.h"

HomeCategoryProduct HomeCategoryProduct::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "home category");
    HomeCategoryProduct block;
    block.id = optInt(json, "id");
    block.name = optString(json, "name");
    CategoryRecordKeys::check(json);
    block.products = optRecords<Product>(json, "products");
    return block;
}
