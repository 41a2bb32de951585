/*
 * Holds the update page's route name and declares the function that registers it.
 */
#pragma once
#include <QString>

class RouteTable;

namespace UpdateRoutes {
inline const QString update = QStringLiteral("UpdateScreen");
} // namespace UpdateRoutes

void registerUpdateRoutes(RouteTable &table);
