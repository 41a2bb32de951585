#pragma once
#include <QString>

class RouteTable;

namespace SearchProductRoutes {
inline const QString search = QStringLiteral("SearchScreen");
}

void registerSearchProductRoutes(RouteTable &table);
