#pragma once
#include "common/models/cart_model.h"
#include "common/models/shipping_model.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <vector>

class RouteTable;

namespace ShippingRoutes {
inline const QString methodSheet = QStringLiteral("ShippingMethodBottomSheetWidget");
}

// The sheet that chooses the shipping method of one cart group ("all_cart_group" for the
// whole in-house cart); groupIndex is the position of the group's entry in the shipping
// controller's list.
struct ShippingMethodSheetArgs
{
    QString groupId;
    int groupIndex = 0;
};

void registerShippingRoutes(RouteTable &table);

// What other features read of the run's shipping and ask of it, done by the shipping
// feature. `shipping` is the run's (ShippingFeature::run()), which tells every change of
// its lists; for any other object the lists are empty and the loads do nothing.
namespace ShippingFeature {
// The run's shipping; none when the run has none.
ChangeNotifier *run();
// The methods chosen as the backend reports them.
const std::vector<ChosenShippingMethodModel> &chosenMethods(const ChangeNotifier *shipping);
// The methods on offer, one entry per cart group; none until the first load.
const std::optional<std::vector<ShippingModel>> &offeredMethods(const ChangeNotifier *shipping);
QCoro::Task<void> loadChosen(ChangeNotifier *shipping);
// Seller-wise: one entry per group (each a non-empty list of one group's lines).
QCoro::Task<void> loadSellerWise(ChangeNotifier *shipping, std::vector<std::vector<CartModel>> groups);
// In-house: one entry, the shop's own methods.
QCoro::Task<void> loadInHouse(ChangeNotifier *shipping);
// The in-house cart's one group.
QString allCartGroup();
// Opens the sheet that chooses a group's method through the run's navigation, which
// the choice's answer closes it by.
void openMethodSheet(const QString &groupId, int groupIndex);
} // namespace ShippingFeature
