#include "features/checkout/checkout_routes.h"

#include "common/basewidget/placeholder_screens.h"
#include "common/basewidget/start_routes.h"
#include "features/checkout/screens/digital_payment_screen.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"

#include <QVariant>
#include <QWidget>

void registerCheckoutRoutes(RouteTable &table)
{
    // Checkout is still its placeholder; the page carries what it was opened with, so
    // the road to it can be followed (and checked) before the page exists.
    table.add<CheckoutArgs>(CheckoutRoutes::checkout, [](const CheckoutArgs &args) {
        QWidget *page = PlaceholderScreens::create(CheckoutRoutes::checkout);
        // Amounts as their exact decimal texts (never shown: the page is a placeholder).
        page->setProperty("amount", args.amount.exactText());
        page->setProperty("shippingFee", args.shippingFee.exactText());
        page->setProperty("discount", args.discount.exactText());
        page->setProperty("tax", args.tax.exactText());
        page->setProperty("onlyDigitalGroup", args.onlyDigitalGroup);
        page->setProperty("hasPhysical", args.hasPhysical);
        page->setProperty("quantity", args.quantity);
        return page;
    });
    table.add<DigitalPaymentArgs>(CheckoutRoutes::digitalPayment,
                                  [](const DigitalPaymentArgs &args) { return new DigitalPaymentScreen(args); });
    table.add<OrderPlaceDialogArgs>(CheckoutRoutes::orderPlaceDialog, [](const OrderPlaceDialogArgs &args) {
        return new OrderPlaceDialogWidget(args);
    });
}
