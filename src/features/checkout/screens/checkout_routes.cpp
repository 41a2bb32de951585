/*
 * Ties the three checkout route names to factories that build a page or dialog from that route's
 * typed arguments when the table asks for it.
 */
#include "features/checkout/checkout_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/checkout/screens/checkout_screen.h"
#include "features/checkout/screens/digital_payment_screen.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"

void registerCheckoutRoutes(RouteTable &table)
{
    // The screen is created without a parent, so whoever calls the factory has to place or own it.
    table.add<CheckoutArgs>(CheckoutRoutes::checkout, [](const CheckoutArgs &args) { return new CheckoutScreen(args); });
    table.add<DigitalPaymentArgs>(CheckoutRoutes::digitalPayment,
                                  [](const DigitalPaymentArgs &args) { return new DigitalPaymentScreen(args); });
    table.add<OrderPlaceDialogArgs>(CheckoutRoutes::orderPlaceDialog, [](const OrderPlaceDialogArgs &args) {
        return new OrderPlaceDialogWidget(args);
    });
}
