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
    m_grid = new QGridLayout;
    m_grid->setSpacing(10);
    for (const Product &product : *products)
        m_cardWidgets << new ProductWidget(product);
    m_cards = int(m_cardWidgets.size());
    placeCards();
    column->addLayout(m_grid);
}

void ShopMoreProductViewList::placeCards()
{
    const int cols = columns();
    if (!m_grid || cols == m_placedColumns)
        return;
    for (int c = 0; c < qMax(cols, m_placedColumns); ++c)
        m_grid->setColumnStretch(c, c < cols ? 1 : 0);
    m_placedColumns = cols;
    for (int i = 0; i < m_cardWidgets.size(); ++i) {
        m_grid->removeWidget(m_cardWidgets.at(i));
        m_grid->addWidget(m_cardWidgets.at(i), i / cols, i % cols, Qt::AlignTop);
    }
}

void ShopMoreProductViewList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window's width class decides the columns; it may change once the grid is shown.
    placeCards();
}

int ShopMoreProductViewList::columns() const
{
    // Desktop windows would stretch two cards across the whole page body.
    return ResponsiveHelper::isDesktop(this) ? 4 : ResponsiveHelper::isTab(this) ? 3 : 2;
}
