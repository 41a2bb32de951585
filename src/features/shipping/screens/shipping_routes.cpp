/*
 * Ties the shipping method sheet to its route name: one function registers how to build it from
 * its arguments, the other opens it as a bottom sheet.
 */
#include "features/shipping/shipping_routes.h"

#include "common/basewidget/overlay_route.h"
#include "common/basewidget/start_routes.h"
#include "features/shipping/widgets/shipping_method_bottom_sheet_widget.h"

void registerShippingRoutes(RouteTable &table)
{
    table.add<ShippingMethodSheetArgs>(ShippingRoutes::methodSheet, [](const ShippingMethodSheetArgs &args) {
        return new ShippingMethodBottomSheetWidget(args.groupId, args.groupIndex);
    });
}

void ShippingFeature::openMethodSheet(const QString &groupId, int groupIndex)
{
    // Uses the same route name and argument type as the registration above; change them together.
    showOverlayRoute<ShippingMethodBottomSheetWidget>(ShippingRoutes::methodSheet,
                                                      ShippingMethodSheetArgs{groupId, groupIndex},
                                                      {OverlayOptions::Kind::bottomSheet});
}
