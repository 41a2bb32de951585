#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

class QWidget;
class RouteTable;

namespace SearchProductRoutes {
inline const QString search = QStringLiteral("SearchScreen");
}

void registerSearchProductRoutes(RouteTable &table);

// The search views other pages show, made by the search feature.
namespace SearchProductViews {
// The sheet that filters the products of one shop (`fromShop`) or of the search.
QWidget *filterSheet(std::optional<qint64> shopSellerId, bool fromShop, QWidget *parent = nullptr);
// The search field with its suggestions; from the comparison, a suggestion picked
// takes the place of the compared product `compareId`.
QWidget *suggestionBox(bool fromCompare, std::optional<qint64> compareId, QWidget *parent = nullptr);
} // namespace SearchProductViews
