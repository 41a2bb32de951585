/*
 * Builds a brand list widget and hands it out as a plain QWidget.
 */
#include "features/brand/brand_routes.h"
#include "features/brand/widgets/brand_list_widget.h"

namespace BrandViews {

QWidget *homeBrandList(QWidget *parent)
{
    return new BrandListWidget(true, parent);
}

} // namespace BrandViews
