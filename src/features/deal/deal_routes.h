#pragma once
#include <QString>

class QWidget;
class RouteTable;

namespace DealRoutes {
inline const QString flashDeal = QStringLiteral("FlashDealScreenView");
inline const QString featuredDeal = QStringLiteral("FeaturedDealScreenView");
} // namespace DealRoutes

void registerDealRoutes(RouteTable &table);

// The deal sections the home layouts show, made by the deal feature: the flash deal
// (its title, the time left and the carousel) in the look of each home, and the
// featured deals on their band.
namespace DealViews {
enum class HomeLook { defaultHome, aster, fashion };
QWidget *homeFlashDeal(HomeLook look, QWidget *parent = nullptr);
QWidget *homeFeaturedDeals(QWidget *parent = nullptr);
} // namespace DealViews
