#pragma once
#include <QString>

class RouteTable;

namespace ReferAndEarnRoutes {
// The customer's referral code to pass on (the More menu's "refer_and_earn").
inline const QString referAndEarn = QStringLiteral("ReferAndEarnScreen");
} // namespace ReferAndEarnRoutes

void registerReferAndEarnRoutes(RouteTable &table);
