#pragma once
#include <QString>

class RouteTable;

// The home tab's three layouts; the configuration's theme picks one.
namespace HomeRoutes {
inline const QString homePage = QStringLiteral("HomePage");
inline const QString asterTheme = QStringLiteral("AsterThemeHomeScreen");
inline const QString fashionTheme = QStringLiteral("FashionThemeHomePage");
inline const QString shopAgainFromRecentStoreList = QStringLiteral("ShopAgainFromRecentStoreListWidget");
} // namespace HomeRoutes

void registerHomeRoutes(RouteTable &table);
