/*
 * Shows a list fixed at construction in the shared shop grid, with no notifier and no page loader.
 */
#include "features/shop/widgets/shop_more_product_view_list.h"

#include <memory>

namespace {

ShopProductGridParams fixedList(const std::optional<std::vector<Product>> &products)
{
    // Shared ownership keeps the envelope alive for every copy of the model function, which
    // returns a reference into it. An absent list leaves it empty (loading cards); an empty list
    // still makes a page.
    auto envelope = std::make_shared<std::optional<ProductModel>>();
    if (products) {
        ProductModel page;
        page.offset = 1;
        page.total_size = qint64(products->size());
        page.products = *products;
        *envelope = std::move(page);
    }
    ShopProductGridParams params;
    params.model = [envelope]() -> const std::optional<ProductModel> & { return *envelope; };
    return params;
}

} // namespace

ShopMoreProductViewList::ShopMoreProductViewList(const std::optional<std::vector<Product>> &products, QWidget *parent)
    : ShopProductGrid(fixedList(products), parent)
{
    setObjectName(QStringLiteral("shopMoreProductViewList"));
}

#include "moc_shop_more_product_view_list.cpp"
