#pragma once
#include <QString>

class QWidget;
class RouteTable;

// The clearance products of all shops, and of one shop.
namespace ClearanceSaleRoutes {
inline const QString allProducts = QStringLiteral("ClearanceSaleAllProductScreen");
inline const QString shopProducts = QStringLiteral("ClearanceSaleShopProductScreen");
} // namespace ClearanceSaleRoutes

// One shop's clearance products: the shop's seller id as text.
struct ClearanceSaleShopArgs
{
    QString sellerId;
};

void registerClearanceSaleRoutes(RouteTable &table);

namespace ClearanceSaleViews {
// The clearance products' section of a home page, made by the clearance sale feature.
QWidget *homeList(QWidget *parent = nullptr);
// One shop's clearance products on its page (the seller id as text).
QWidget *shopList(const QString &sellerId, QWidget *parent = nullptr);
} // namespace ClearanceSaleViews
