/*
 * Reads one category block from JSON and joins two product lists into one that holds each id once.
 */
#include "features/product/domain/models/home_category_product.h"
#include "common/models/category_model.h"

#include <algorithm>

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

std::vector<Product> mergeProductsById(const std::vector<Product> &own, const std::vector<Product> &answer)
{
    std::vector<Product> merged;
    // keys[i] is the id of merged[i]: both grow together, so an index found in one is valid in the
    // other.
    std::vector<std::optional<qint64>> keys;
    const auto place = [&merged, &keys](const Product &product) {
        const auto found = std::find(keys.begin(), keys.end(), product.id);
        if (found == keys.end()) {
            keys.push_back(product.id);
            merged.push_back(product);
        } else {
            // Own ids 1, 2 and answer ids 2, 3 give 1, 2, 3, with product 2 taken from the answer;
            // a repeat inside one list replaces in the same way.
            merged[size_t(found - keys.begin())] = product;
        }
    };
    for (const Product &product : own)
        place(product);
    for (const Product &product : answer)
        place(product);
    return merged;
}
