#include "features/product/widgets/product_grid_items.h"

#include "common/basewidget/staggered_grid_view.h"

void ProductGridItems::follow(StaggeredGridView *grid, QList<qint64> &shownIds, const std::vector<Product> &products)
{
    QList<qint64> ids;
    ids.reserve(qsizetype(products.size()));
    for (const Product &product : products)
        ids << product.id.value_or(-1);
    if (ids == shownIds)
        return;
    const bool appended = !shownIds.isEmpty() && ids.size() > shownIds.size() && ids.mid(0, shownIds.size()) == shownIds;
    if (appended)
        grid->setItemCount(int(ids.size()));
    else
        grid->resetItems(int(ids.size()));
    shownIds = ids;
}
