#pragma once
#include <QString>

class QWidget;
class RouteTable;

namespace BrandRoutes {
inline const QString brands = QStringLiteral("BrandsView");
}

void registerBrandRoutes(RouteTable &table);

namespace BrandViews {
// The brands' strip of a home page, made by the brand feature.
QWidget *homeBrandList(QWidget *parent = nullptr);
} // namespace BrandViews
