#pragma once
#include <QString>

class RouteTable;

namespace DealRoutes {
inline const QString flashDeal = QStringLiteral("FlashDealScreenView");
inline const QString featuredDeal = QStringLiteral("FeaturedDealScreenView");
} // namespace DealRoutes

void registerDealRoutes(RouteTable &table);
