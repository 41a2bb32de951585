/*
 * Holds the name under which the restock list page is registered and opened.
 */
#pragma once
#include <QString>

class RouteTable;

namespace RestockRoutes {
inline const QString restockList = QStringLiteral("RestockListScreen");
}

void registerRestockRoutes(RouteTable &table);
