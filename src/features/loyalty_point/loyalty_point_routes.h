#pragma once
#include "helper/money.h"

#include <QString>

class RouteTable;

namespace LoyaltyPointRoutes {
// The customer's points and their history (the More menu's tile).
inline const QString loyaltyPoint = QStringLiteral("LoyaltyPointScreen");
// How points are used, a sheet over the page.
inline const QString howToUse = QStringLiteral("HowToUseDialogWidget");
// Points into wallet money, a dialog over the page.
inline const QString converter = QStringLiteral("LoyaltyPointConverterDialogueWidget");
} // namespace LoyaltyPointRoutes

// The converter is given the customer's points as the profile has them.
struct LoyaltyPointConverterArgs
{
    Money myPoint;
};

void registerLoyaltyPointRoutes(RouteTable &table);
