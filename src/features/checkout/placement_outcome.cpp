/*
 * Ends a placement on screen by resetting the navigation to the dashboard and opening the result
 * dialog on top.
 */
#include "features/checkout/placement_outcome.h"

#include "common/basewidget/route_navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/checkout/checkout_routes.h"
#include "localization/language_constrants.h"

namespace PlacementOutcome {

void show(RouteNavigator &routes, const QString &title, const QString &description)
{
    // Comes first, so that the dialog opens over the dashboard and not over the page being left.
    StartRoutes::openDashBoardAsOnlyPage(&routes);
    // A click beside it does not close it; its "ok" does, and back.
    routes.showOverlayNamed(CheckoutRoutes::orderPlaceDialog, OrderPlaceDialogArgs{title, description},
                            {OverlayOptions::Kind::animatedDialog, false, true});
}

void showOrderPlaced(RouteNavigator &routes, bool newUser)
{
    // newUser changes the title only; the description is the same.
    show(routes, getTranslated(newUser ? "order_placed_Account_Created" : "order_placed"),
         getTranslated("your_order_placed"));
}

} // namespace PlacementOutcome
