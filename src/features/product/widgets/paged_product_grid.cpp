/*
 * Turns a page envelope, read through the caller's callback, into a scrolling grid of product
 * cards that asks for further pages. The constructor stacks the loading view, the empty view and
 * the scroll area, and redraw picks one of them at each change of the notifier. With products to
 * show, redraw updates the grid first and then gives the pager the total and offset; the pager
 * asks for pages through loadPage. Cards read the envelope again when bound, so the callbacks must
 * stay valid as long as this widget.
 */
#include "features/product/widgets/paged_product_grid.h"

#include "app_context.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/staggered_grid_view.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/product_grid_items.h"
#include "features/product/widgets/product_widget.h"
#include "helper/responsive_helper.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 10;
constexpr int kMaxColumnWidth = 280;
} // namespace

PagedProductGrid::PagedProductGrid(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)),
      m_controller(navigatorKey.currentContext()->read<ProductController>())
{
    setObjectName(QStringLiteral("PagedProductGrid"));
    m_stack = new QStackedLayout(this);
    // Adding the views to the layout makes them children of this widget, which is how it comes to
    // own what the caller passed in.
    m_stack->addWidget(m_params.loadingView);
    m_stack->addWidget(m_params.emptyView);

    StaggeredGridParams grid;
    // A starting count: updateColumns replaces it at the first resize.
    grid.crossAxisCount = 2;
    grid.mainAxisSpacing = kSpacing;
    grid.crossAxisSpacing = kSpacing;
    grid.padding = m_params.padding;
    grid.maxColumnWidth = kMaxColumnWidth;
    grid.itemHeight = [](int, int width) { return ProductWidget::cardHeight(width, kNameLines, false); };
    grid.createItem = [] { return new ProductWidget(Product(), kNameLines, false); };
    grid.bindItem = [this](QWidget *item, int index) {
        // The index is checked against the envelope as it stands now, so a bind after the list was
        // cleared or shortened leaves the card unchanged.
        const std::optional<ProductModel> &model = m_params.model();
        if (model && model->products && index >= 0 && size_t(index) < model->products->size())
            static_cast<ProductWidget *>(item)->setProduct((*model->products)[size_t(index)]);
    };
    grid.releaseItem = [](QWidget *item) { static_cast<ProductWidget *>(item)->release(); };
    m_grid = new StaggeredGridView(grid);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_area = plainScrollArea(holder, true);
    PaginatedListView::Params paging;
    paging.scrollController = m_area;
    paging.itemView = m_grid;
    paging.limit = 10;
    // A request that names no page loads page 1.
    paging.onPaginate = [this](std::optional<int> page) { return m_params.loadPage(page.value_or(1)); };
    m_pager = new PaginatedListView(paging);
    holderLayout->addWidget(m_pager);
    m_stack->addWidget(m_area);
    connect(m_params.notifier ? m_params.notifier : m_controller, &ChangeNotifier::changed, this,
            &PagedProductGrid::redraw);
    // Columns by the window's width class change with the window, not only with the grid.
    if (m_params.columns)
        connect(ResponsiveHelper::instance(), &ResponsiveHelper::widthClassChanged, this,
                [this] { updateColumns(width()); });
    redraw();
}

void PagedProductGrid::updateColumns(int width)
{
    m_grid->setCrossAxisCount(m_params.columns ? m_params.columns(this, width) : ProductGridItems::columnsFor(width));
}

QWidget *PagedProductGrid::shownView() const { return m_stack->currentWidget(); }

void PagedProductGrid::redraw()
{
    const std::optional<ProductModel> &model = m_params.model();
    // The grid and m_shownIds are both left alone here, so if the same list comes back after
    // loading, its cards need not be placed again.
    if (!model || (!model->products && m_params.noListIsLoading)) {
        m_stack->setCurrentWidget(m_params.loadingView);
        return;
    }
    if (!model->products || model->products->empty()) {
        // Empties the grid and m_shownIds together. The next list then counts as new, since follow
        // never appends to an empty one.
        ProductGridItems::follow(m_grid, m_shownIds, {});
        m_stack->setCurrentWidget(m_params.emptyView);
        return;
    }
    ProductGridItems::follow(m_grid, m_shownIds, *model->products);
    // An unknown total is passed on as no value, which keeps it distinct from a total of 0.
    m_pager->setPaging(model->total_size ? std::optional<int>(int(*model->total_size)) : std::nullopt,
                       int(model->offset));
    m_stack->setCurrentWidget(m_area);
}

void PagedProductGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateColumns(event->size().width());
}

#include "moc_paged_product_grid.cpp"
