#pragma once
#include <QString>

class RouteTable;

namespace ProductRoutes {
inline const QString brandAndCategoryProduct = QStringLiteral("BrandAndCategoryProductScreen");
}

// One brand's or one category's products: which one (its id as decimal text) and the
// name its page is titled with.
struct BrandAndCategoryProductArgs
{
    bool isBrand = false;
    QString id;
    QString name;
};

void registerProductRoutes(RouteTable &table);
