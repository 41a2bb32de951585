#pragma once
#include "features/product/enums/product_type.h"

#include <QString>

// One tab of the home's product list: its title (a translation key) and its kind.
struct ProductTypeModel
{
    QString title;
    ProductType productType = ProductType::newArrival;
};
