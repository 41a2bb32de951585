/*
 * Creates the category strip and returns it as a plain QWidget under `parent`.
 */
#include "features/category/category_routes.h"
#include "features/category/widgets/category_list_widget.h"

namespace CategoryViews {

QWidget *homeCategoryList(QWidget *parent)
{
    return new CategoryListWidget(true, parent);
}

} // namespace CategoryViews
