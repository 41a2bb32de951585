#pragma once
#include <QString>

class RouteTable;

namespace BannerRoutes {
// The discounted products; the More menu opens it under the same name.
inline const QString offerProductList = QStringLiteral("OfferProductListScreen");
} // namespace BannerRoutes

void registerBannerRoutes(RouteTable &table);
