#pragma once
#include <QString>

class RouteTable;

namespace CategoryRoutes {
inline const QString category = QStringLiteral("CategoryScreen");
}

void registerCategoryRoutes(RouteTable &table);
