/*
 * Shows one of three views, or nothing, according to the product envelope that the model function
 * returns. The constructor builds all the views, wires the staggered grid to the shared card
 * functions and wraps it in the pager. redraw then reads the envelope, lets the cards follow its
 * products, updates the paging and switches the view through show. It runs once at construction
 * and again at each notification.
 */
#include "features/shop/widgets/shop_product_grid.h"

#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/product/product_shimmer.h"
#include "helper/change_notifier.h"
#include "helper/responsive_helper.h"

#include <QVBoxLayout>

// One set for all grids, made at first use. Its functions may still be unset, so callers test each
// before calling it.
ShopProductGrid::Cards &ShopProductGrid::cards()
{
    static Cards filled;
    return filled;
}

ShopProductGrid::ShopProductGrid(ShopProductGridParams params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_shimmer = new ProductShimmer;
    m_column->addWidget(m_shimmer);
    // The shimmer counts as shown from the start, so a first redraw without an envelope changes
    // nothing.
    m_current = m_shimmer;
    if (m_params.showEmptyState) {
        m_empty = new NoInternetOrDataScreenWidget;
        m_empty->hide();
        m_column->addWidget(m_empty);
    }

    StaggeredGridParams grid;
    grid.crossAxisCount = columns();
    grid.mainAxisSpacing = 0;
    grid.crossAxisSpacing = 0;
    grid.maxColumnWidth = kMaxColumnWidth;
    grid.itemHeight = [](int, int width) { return cards().height ? cards().height(width) : 0; };
    grid.createItem = [] { return cards().create ? cards().create() : new QWidget; };
    grid.bindItem = [this](QWidget *item, int index) {
        const std::optional<ProductModel> &model = m_params.model();
        // The envelope is read anew at each bind and may have shrunk since the grid counted its
        // cards: index 12 in a list of 10 binds nothing.
        if (cards().bind && model && model->products && index >= 0 && size_t(index) < model->products->size())
            cards().bind(item, (*model->products)[size_t(index)]);
    };
    grid.releaseItem = [](QWidget *item) {
        if (cards().release)
            cards().release(item);
    };
    m_grid = new StaggeredGridView(grid);

    PaginatedListView::Params paging;
    paging.scrollController = m_params.scrollController;
    paging.itemView = m_grid;
    paging.limit = PaginatedListView::kPageSize;
    // Paging needs both a loader and a scroll area to watch; with either missing it stays off.
    paging.enabledPagination = bool(m_params.loadPage) && m_params.scrollController;
    if (m_params.loadPage)
        paging.onPaginate = [this](std::optional<int> page) { return m_params.loadPage(page.value_or(1)); };
    else
        paging.onPaginate = [](std::optional<int>) -> QCoro::Task<void> { co_return; };
    m_pager = new PaginatedListView(paging);
    m_pager->hide();
    m_column->addWidget(m_pager);

    if (m_params.notifier)
        connect(m_params.notifier, &ChangeNotifier::changed, this, &ShopProductGrid::redraw);
    // Calls the model function during construction, so whatever it reads must be ready by then.
    redraw();
}

int ShopProductGrid::columns() const
{
    return m_params.tabletColumns && ResponsiveHelper::isTab(this) ? 3 : 2;
}

bool ShopProductGrid::isLoading() const { return shownView() == m_shimmer; }

// Also true when nothing is shown: without the empty state m_empty is null, and redraw passes that
// null to show.
bool ShopProductGrid::isEmpty() const { return !m_current || m_current == m_empty; }

int ShopProductGrid::cardCount() const { return isLoading() || isEmpty() ? 0 : m_grid->itemCount(); }

void ShopProductGrid::show(QWidget *view)
{
    if (m_current == view)
        return;
    // One view at a time, and the grid as tall as that one (hidden ones take no room).
    for (QWidget *each : {static_cast<QWidget *>(m_shimmer), static_cast<QWidget *>(m_empty),
                          static_cast<QWidget *>(m_pager)}) {
        // The old view is hidden before the new one is shown, so the layout never has to fit two.
        // A null view hides all three.
        if (each && each != view)
            each->hide();
    }
    m_current = view;
    if (view)
        view->show();
    updateGeometry();
}

void ShopProductGrid::redraw()
{
    if (m_grid->crossAxisCount() != columns())
        m_grid->setCrossAxisCount(columns());
    const std::optional<ProductModel> &model = m_params.model();
    if (!model) {
        show(m_shimmer);
        return;
    }
    if (!model->products || model->products->empty()) {
        // An empty list goes through follow too, so the grid's cards and m_shownIds do not keep
        // the former products.
        if (cards().follow)
            cards().follow(m_grid, m_shownIds, {});
        show(m_empty);
        return;
    }
    // The cards follow the new list before the pager gets its total and page and is shown.
    if (cards().follow)
        cards().follow(m_grid, m_shownIds, *model->products);
    m_pager->setPaging(model->total_size ? std::optional<int>(int(*model->total_size)) : std::nullopt,
                       int(model->offset));
    show(m_pager);
}

void ShopProductGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The columns chosen in the constructor may predate the widget's place in its window, so they
    // are checked again here.
    if (m_grid->crossAxisCount() != columns())
        m_grid->setCrossAxisCount(columns());
}

void ShopProductGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window's width class decides the columns; it may change at any resize.
    if (m_grid->crossAxisCount() != columns())
        m_grid->setCrossAxisCount(columns());
}

#include "moc_shop_product_grid.cpp"
