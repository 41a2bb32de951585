/*
 * Keeps a grid in step with a changing product list by comparing identities, and supplies the card
 * callbacks and column counts for such grids.
 */
#include "features/product/widgets/product_grid_items.h"

#include "common/basewidget/staggered_grid_view.h"
#include "features/product/widgets/product_widget.h"

void ProductGridItems::follow(StaggeredGridView *grid, QStringList &shown, const std::vector<Product> &products)
{
    const QStringList now = Product::listIdentity(products);
    if (now == shown)
        return;
    // Only growth at the end appends: [a, b] to [a, b, c] does, while [c, a, b], a shorter list or
    // the first list after an empty one resets the grid.
    const bool appended = !shown.isEmpty() && now.size() > shown.size() && now.mid(0, shown.size()) == shown;
    if (appended)
        grid->setItemCount(int(now.size()));
    else
        grid->resetItems(int(now.size()));
    shown = now;
}

void ProductGridItems::useProductCards(StaggeredGridParams &params, int nameLines,
                                       std::function<const std::vector<Product> *()> products)
{
    params.itemHeight = [nameLines](int, int width) { return ProductWidget::cardHeight(width, nameLines, false); };
    params.createItem = [nameLines] { return new ProductWidget(Product(), nameLines, false); };
    // The list is fetched at every bind, so whatever `products` captures must outlive the grid's
    // use of it.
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
    // A width of 480 still gives 2 columns, 481 gives 3.
    return width > 480 ? 3 : 2;
}
