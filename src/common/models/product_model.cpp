/*
 * Reads one page of a product list, its entries through Product::fromJson.
 */
#include "common/models/product_model.h"

ProductModel ProductModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "product page");
    ProductModel page;
    page.total_size = optInt(json, "total_size");
    // The limit must be there as an integer or its text, though its value is dropped.
    requireIntOrText(json, "limit");
    page.offset = requireIntOrText(json, "offset");
    page.min_price = optDoubleOrText(json, "min_price");
    page.max_price = optDoubleOrText(json, "max_price");
    page.products = optRecords<Product>(json, "products");
    return page;
}
