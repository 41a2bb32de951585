#include "features/shop/widgets/shop_more_product_view_list.h"

#include "common/basewidget/no_internet_screen_widget.h"
#include "features/product/widgets/product_shimmer.h"
#include "features/product/widgets/product_widget.h"
#include "helper/responsive_helper.h"

#include <QGridLayout>
#include <QVBoxLayout>

ShopMoreProductViewList::ShopMoreProductViewList(const std::optional<std::vector<Product>> &products, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("shopMoreProductViewList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (!products) {
        m_loading = true;
        column->addWidget(new ProductShimmer);
        return;
    }
    if (products->empty()) {
        m_empty = true;
        column->addWidget(new NoInternetOrDataScreenWidget);
        return;
    }
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    const int cols = columns();
    for (int i = 0; i < int(products->size()); ++i) {
        auto *card = new ProductWidget(products->at(i));
        grid->addWidget(card, i / cols, i % cols, Qt::AlignTop);
        ++m_cards;
    }
    for (int c = 0; c < cols; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);
}

int ShopMoreProductViewList::columns() const
{
    return ResponsiveHelper::isTab(this) ? 3 : 2;
}
