/*
 * Ties the feature's route names to the widgets they open: the points page, the how-to sheet and
 * the converter. Each builder makes a new widget per call.
 */
#include "features/loyalty_point/loyalty_point_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/loyalty_point/screens/loyalty_point_screen.h"
#include "features/loyalty_point/widgets/how_to_use_dialog_widget.h"
#include "features/loyalty_point/widgets/loyalty_point_converter_dialogue_widget.h"

void registerLoyaltyPointRoutes(RouteTable &table)
{
    table.add(LoyaltyPointRoutes::loyaltyPoint, [] { return new LoyaltyPointScreen; });
    table.add(LoyaltyPointRoutes::howToUse, [] { return new HowToUseDialogWidget; });
    // Registered with its argument type, so whoever opens the converter must pass
    // LoyaltyPointConverterArgs.
    table.add<LoyaltyPointConverterArgs>(LoyaltyPointRoutes::converter, [](const LoyaltyPointConverterArgs &args) {
        return new LoyaltyPointConverterDialogueWidget(args);
    });
}
