#pragma once
#include "features/product/domain/models/product.h"

// One category block of the home screen with the products it shows.
struct HomeCategoryProduct
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<std::vector<Product>> products;

    static HomeCategoryProduct fromJson(const JsonValue &json);
};
