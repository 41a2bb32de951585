#pragma once
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

class RouteTable;

namespace CompareRoutes {
inline const QString compareProduct = QStringLiteral("CompareProductScreen");
}

void registerCompareRoutes(RouteTable &table);

// What other features read of the run's comparison and ask of it, done by the compare
// feature. Without a comparison in the run: nothing compared, nothing sent.
namespace CompareFeature {
// The run's comparison; it tells every change of its list.
ChangeNotifier *run();
bool contains(std::optional<qint64> productId);
// Puts the product in the comparison (or takes it out, as the shop decides).
QCoro::Task<void> add(qint64 productId);
} // namespace CompareFeature
