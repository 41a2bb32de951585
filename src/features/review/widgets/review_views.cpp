/*
 * Constructs the review dialog for one order line and returns it as a plain QWidget, so callers
 * need only the routes header. It doesn't show it.
 */
#include "features/review/review_routes.h"

#include "features/review/widgets/review_dialog.h"

namespace ReviewViews {

QWidget *orderLineDialog(QString productId, std::function<void()> callback, ReviewedOrderLine line,
                         QString orderType, QString orderId, OrderLinesSource *lines, QWidget *parent)
{
    return new ReviewDialog(std::move(productId), std::move(callback), std::move(line), std::move(orderType),
                            std::move(orderId), lines, nullptr, parent);
}

} // namespace ReviewViews
