#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"

namespace ClearanceSaleViews {

QWidget *homeList(QWidget *parent)
{
    return new ClearanceListWidget(parent);
}

} // namespace ClearanceSaleViews
