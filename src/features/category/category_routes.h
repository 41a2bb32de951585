#pragma once
#include <QString>

class QWidget;
class RouteTable;

namespace CategoryRoutes {
inline const QString category = QStringLiteral("CategoryScreen");
}

void registerCategoryRoutes(RouteTable &table);

namespace CategoryViews {
// The categories' strip of a home page, made by the category feature.
QWidget *homeCategoryList(QWidget *parent = nullptr);
} // namespace CategoryViews
