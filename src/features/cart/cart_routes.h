#pragma once
#include <QString>

class RouteTable;

namespace CartRoutes {
inline const QString cart = QStringLiteral("CartScreen");
}

// The dashboard builds its cart tab without arguments (CartArgs{}, no back button);
// every page that pushes the cart passes CartArgs{true}, so that there is a way back.
struct CartArgs
{
    bool showBackButton = false;
};

void registerCartRoutes(RouteTable &table);
