/*
 * Ties the product feature's route names to the pages, sheet and dialogs they open, and offers
 * other features one call to open a product. Each route is registered with its own argument type,
 * and its factory unpacks those arguments into the widget's constructor. openProduct takes the
 * same road: it pushes the route name with its arguments and never builds the page itself.
 */
#include "features/product_details/product_details_routes.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/screens/product_image_screen.h"
#include "features/product_details/screens/specification_screen.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/choose_shipping_method_dialog.h"
#include "features/product_details/widgets/preview_dialog.h"

void registerProductDetailsRoutes(RouteTable &table)
{
    table.add<ProductDetailsArgs>(
        ProductDetailsRoutes::productDetails,
        [](const ProductDetailsArgs &args) { return new ProductDetailsScreen(args); }, Transition::product);
    table.add<SpecificationArgs>(ProductDetailsRoutes::specification, [](const SpecificationArgs &args) {
        return new SpecificationScreen(args.specification);
    });
    table.add<ProductImageArgs>(ProductDetailsRoutes::productImage, [](const ProductImageArgs &args) {
        return new ProductImageScreen(args.title, args.imagePaths, args.startIndex);
    });
    table.add<ProductPreviewArgs>(ProductDetailsRoutes::previewDialog, [](const ProductPreviewArgs &args) {
        return new PreviewDialog(args.path, args.name, args.key);
    });
    table.add<CartBottomSheetArgs>(ProductDetailsRoutes::cartBottomSheet, [](const CartBottomSheetArgs &args) {
        return new CartBottomSheetWidget(args.product);
    });
    table.add<ChooseShippingMethodArgs>(ProductDetailsRoutes::chooseShippingMethod,
                                        [](const ChooseShippingMethodArgs &args) {
                                            // The cart sheet's checkout function is handed in, so
                                            // the dialog does not have to include or know the
                                            // sheet.
                                            return new ChooseShippingMethodDialog(
                                                args.methods, args.body, args.choiceOptions, args.variationIndex,
                                                &CartBottomSheetWidget::navigateToCheckoutScreen);
                                        });
}

namespace ProductDetailsFeature {

// `from` serves to find a navigator when the caller passes none; with neither, the call does
// nothing.
void openProduct(const QWidget *from, RouteNavigator *navigator, qint64 productId, const QString &slug)
{
    if (!navigator)
        navigator = StartRoutes::navigatorFor(from);
    if (!navigator)
        return;
    // With isFromNotification false, a back that pops this page does not go on to open the
    // dashboard.
    navigator->pushNamed(ProductDetailsRoutes::productDetails,
                         ProductDetailsArgs{.productId = productId, .slug = slug, .isFromNotification = false});
}

} // namespace ProductDetailsFeature
