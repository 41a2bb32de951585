#pragma once
#include <QString>

class RouteTable;

namespace CompareRoutes {
inline const QString compareProduct = QStringLiteral("CompareProductScreen");
}

void registerCompareRoutes(RouteTable &table);
