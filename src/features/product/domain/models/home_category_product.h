#pragma once
#include "common/models/product.h"

// One category block of the home screen with the products it shows.
struct HomeCategoryProduct
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<std::vector<Product>> products;

    static HomeCategoryProduct fromJson(const JsonValue &json);
};

// A block's own products topped up with an answer: by product id, the block's first in
// their order; an answer's product with an id already there takes that place, a new id
// goes to the end. Products without an id share one place.
std::vector<Product> mergeProductsById(const std::vector<Product> &own, const std::vector<Product> &answer);
