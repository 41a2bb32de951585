#include "features/product_details/product_details_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/product_details/screens/product_details_placeholder_page.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/choose_shipping_method_dialog.h"

void registerProductDetailsRoutes(RouteTable &table)
{
    // Until the full page is built, the product page is its placeholder with the
    // bottom bar; the route already enters the way product pages do.
    table.add<ProductDetailsArgs>(
        ProductDetailsRoutes::productDetails,
        [](const ProductDetailsArgs &args) { return new ProductDetailsPlaceholderPage(args); }, Transition::product);
    table.add<CartBottomSheetArgs>(ProductDetailsRoutes::cartBottomSheet, [](const CartBottomSheetArgs &args) {
        return new CartBottomSheetWidget(args.product);
    });
    table.add<ChooseShippingMethodArgs>(ProductDetailsRoutes::chooseShippingMethod,
                                        [](const ChooseShippingMethodArgs &args) {
                                            return new ChooseShippingMethodDialog(
                                                args.methods, args.body, args.choiceOptions, args.variationIndex,
                                                &CartBottomSheetWidget::navigateToCheckoutScreen);
                                        });
}
