#include "features/product/widgets/product_grid_items.h"

#include "common/basewidget/staggered_grid_view.h"
#include "features/product/widgets/product_widget.h"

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

void ProductGridItems::useProductCards(StaggeredGridParams &params, int nameLines,
                                       std::function<const std::vector<Product> *()> products)
{
    params.itemHeight = [nameLines](int, int width) { return ProductWidget::cardHeight(width, nameLines, false); };
    params.createItem = [nameLines] { return new ProductWidget(Product(), nameLines, false); };
    params.bindItem = [products = std::move(products)](QWidget *item, int index) {
        const std::vector<Product> *list = products();
        if (list && index >= 0 && size_t(index) < list->size())
            static_cast<ProductWidget *>(item)->setProduct((*list)[size_t(index)]);
    };
    params.releaseItem = [](QWidget *item) { static_cast<ProductWidget *>(item)->release(); };
}

int ProductGridItems::columnsFor(int width)
{
    if (width >= 1100)
        return 4;
    return width > 480 ? 3 : 2;
}
