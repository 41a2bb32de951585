#pragma once
#include <QString>

class RouteTable;

namespace BrandRoutes {
inline const QString brands = QStringLiteral("BrandsView");
}

void registerBrandRoutes(RouteTable &table);
