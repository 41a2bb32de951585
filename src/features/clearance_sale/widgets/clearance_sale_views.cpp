/*
 * Creates the two clearance sections behind plain QWidget pointers, so callers need not know the
 * section classes, and passes the given parent on.
 */
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_shop_list_widget.h"

namespace ClearanceSaleViews {

QWidget *homeList(QWidget *parent)
{
    return new ClearanceListWidget(parent);
}

QWidget *shopList(const QString &sellerId, QWidget *parent)
{
    return new ClearanceShopListWidget(sellerId, false, parent);
}

} // namespace ClearanceSaleViews
