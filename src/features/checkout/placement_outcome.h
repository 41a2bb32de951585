#pragma once
#include <QString>

class RouteNavigator;

// How a placement or a gateway payment ends for the shopper: the dashboard as the only
// page (its home data loaded afresh), and over it the result dialog with the caller's
// translated texts. The checkout, the gateway's page and the wallet top-up end here.
namespace PlacementOutcome {

void show(RouteNavigator &routes, const QString &title, const QString &description);
// After an order: "order_placed", or "order_placed_Account_Created" when a guest's order
// made an account, over "your_order_placed".
void showOrderPlaced(RouteNavigator &routes, bool newUser);

} // namespace PlacementOutcome
