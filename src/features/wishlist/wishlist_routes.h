#pragma once
#include <QString>

class RouteTable;

namespace WishlistRoutes {
inline const QString wishList = QStringLiteral("WishListScreen");
}

void registerWishlistRoutes(RouteTable &table);
