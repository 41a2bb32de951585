/*
 * Offers the gateway row as a free function, so callers need not include the check box widget that
 * builds it.
 */
#include "features/checkout/checkout_routes.h"

#include "features/checkout/widgets/custom_check_box_widget.h"

namespace CheckoutViews {

QWidget *gatewayRow(int index, const PaymentMethods &method, const std::optional<QString> &imagePath,
                    QWidget *parent)
{
    return CustomCheckBoxWidget::forGateway(index, method, imagePath, parent);
}

} // namespace CheckoutViews
