#pragma once
#include <QString>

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
