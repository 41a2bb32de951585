/*
 * Shows one of the product controller's lists as a grid and loads its further pages. listOf maps
 * the kind to a list, and redraw, run at each controller change, chooses between placeholder,
 * empty state and grid and sets the footer's state. Reaching the end of the owner's scroll area
 * and pressing retry both lead to askForNextPage, which checks the page cursor and the total
 * before it starts a request. The result comes back through the controller's change signal, so no
 * product is stored here, only the identities of those shown.
 */
#include "features/product/widgets/product_list_widget.h"

#include "app_context.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/paging_footer.h"
#include "common/basewidget/scroll_end_watcher.h"
#include "common/basewidget/staggered_grid_view.h"
#include "features/product/controllers/product_controller.h"
#include "common/product/product_shimmer.h"
#include "features/product/widgets/product_grid_items.h"
#include "features/product/widgets/product_widget.h"
#include "helper/fire_and_forget.h"
#include "helper/responsive_helper.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kMaxColumnWidth = 280;
constexpr int kSpacing = 10;

// The kinds that share the controller's latestProductList and so follow its firstLoading flag
// rather than the presence of a list.
bool isTabKind(ProductType type)
{
    return type == ProductType::topProduct || type == ProductType::bestSelling || type == ProductType::newArrival;
}

bool isPagedKind(ProductType type)
{
    return isTabKind(type) || type == ProductType::discountedProduct || type == ProductType::featuredProduct;
}

} // namespace

ProductListWidget::ProductListWidget(bool, ProductType productType, QAbstractScrollArea *scrollController,
                                     QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<ProductController>()), m_type(productType),
      m_scrollArea(scrollController)
{
    setObjectName(QStringLiteral("ProductListWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_shimmer = new ProductShimmer(true, false, this);
    m_empty = new NoInternetOrDataScreenWidget(QString(), QString(), false, this);
    StaggeredGridParams params;
    params.crossAxisCount = columnsFor(ResponsiveHelper::windowWidth(this));
    params.mainAxisSpacing = kSpacing;
    params.crossAxisSpacing = kSpacing;
    params.padding = QMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    params.maxColumnWidth = kMaxColumnWidth;
    // Looks the list up at bind time and hands out a pointer into the controller's own vector;
    // null while the list is not loaded, which leaves the card as it is.
    ProductGridItems::useProductCards(params, kNameLines, [this]() -> const std::vector<Product> * {
        const std::optional<std::vector<Product>> &products = listOf(*m_controller, m_type);
        return products ? &*products : nullptr;
    });
    m_grid = new StaggeredGridView(params, this);
    m_footer = new PagingFooter(28, QMargins(0, 8, 0, 8), this);
    connect(m_footer, &PagingFooter::retryRequested, this, &ProductListWidget::askForNextPage);
    layout->addWidget(m_shimmer);
    layout->addWidget(m_empty);
    layout->addWidget(m_grid);
    layout->addWidget(m_footer);

    // Without a scroll area nothing watches for the end, and a further page is asked for only by
    // the retry row or a direct call.
    if (m_scrollArea) {
        auto *end = new ScrollEndWatcher(m_scrollArea->verticalScrollBar(), this);
        connect(end, &ScrollEndWatcher::reachedEnd, this, &ProductListWidget::onScrolledToEnd);
    }
    connect(m_controller, &ChangeNotifier::changed, this, &ProductListWidget::redraw);
    redraw();
}

int ProductListWidget::columnsFor(int windowWidth)
{
    return ResponsiveHelper::classForWidth(windowWidth) == ResponsiveHelper::WidthClass::Tablet ? 3 : 2;
}

const std::optional<std::vector<Product>> &ProductListWidget::listOf(const ProductController &controller,
                                                                     ProductType type)
{
    // Static because the function returns a reference. It holds an empty vector rather than no
    // value, so a kind that ends up here counts as loaded and empty, not as loading for ever.
    static const std::optional<std::vector<Product>> nothing = std::vector<Product>();
    switch (type) {
    case ProductType::latestProduct:
        return controller.lProductList;
    case ProductType::featuredProduct:
        return controller.featuredProductList;
    case ProductType::topProduct:
    case ProductType::bestSelling:
    case ProductType::newArrival:
        return controller.latestProductList;
    case ProductType::justForYou:
        return controller.justForYouProductList;
    case ProductType::discountedProduct:
        break;
    }
    return nothing;
}

bool ProductListWidget::isFirstLoading(const ProductController &controller, ProductType type)
{
    // A kind with a list of its own waits for that list only: the tab's first load
    // failing or finding nothing must not hide a featured or latest list that loaded.
    if (isTabKind(type))
        return controller.firstLoading;
    return !listOf(controller, type).has_value();
}

bool ProductListWidget::isBottomLoaderShown() const
{
    // isVisibleTo asks whether the footer would show if this widget did, so the answer stays right
    // while the page itself is hidden.
    return m_footer->isVisibleTo(this) && m_footer->state() == PagingFooter::State::loading;
}

bool ProductListWidget::isRetryShown() const
{
    return m_footer->isVisibleTo(this) && m_footer->state() == PagingFooter::State::failed;
}

const PageCursor *ProductListWidget::ownPages() const
{
    if (!isPagedKind(m_type))
        return nullptr;
    // The featured list has a cursor of its own; the other paged kinds share the one of the latest
    // list.
    return m_type == ProductType::featuredProduct ? &m_controller->featuredPages() : &m_controller->latestPages();
}

void ProductListWidget::redraw()
{
    const std::optional<std::vector<Product>> &products = listOf(*m_controller, m_type);
    const bool loading = isFirstLoading(*m_controller, m_type);
    // Loading rules out empty, so the two views never show together. A tab kind whose first load
    // ended without a list gets the empty state.
    const bool empty = !loading && (!products || products->empty());
    m_shimmer->setVisible(loading);
    m_empty->setVisible(empty);
    const bool showGrid = !loading && !empty;
    // A named vector lets both branches below be references, so the controller's list is not
    // copied at each redraw.
    static const std::vector<Product> none;
    // While the grid is hidden it is emptied too, which resets m_shownIds; the next list is then
    // placed from the start.
    ProductGridItems::follow(m_grid, m_shownIds, showGrid ? *products : none);
    m_grid->setVisible(showGrid);
    // Under the grid: the ring while a further page loads, or the way to ask again for
    // a page that did not come.
    const PageCursor *pages = ownPages();
    // Only a page after the first earns the retry row: a failed page 3 shows it, a failed page 1
    // does not. It goes away while the cursor is asking again.
    const bool failed = showGrid && pages && pages->failed() && *pages->failed() > 1 && !pages->isAsking();
    // Loading comes before failure, so a new attempt replaces the retry row with the ring.
    if (m_controller->isLoading)
        m_footer->setState(PagingFooter::State::loading);
    else if (failed)
        m_footer->setState(PagingFooter::State::failed);
    else
        m_footer->setState(PagingFooter::State::idle);
    m_footer->setVisible(m_controller->isLoading || failed);
}

void ProductListWidget::onScrolledToEnd() { askForNextPage(); }

void ProductListWidget::askForNextPage()
{
    const PageCursor *pages = ownPages();
    // The end can be reached again while a page is still on its way; the loading flag keeps that
    // from starting a second request.
    if (!pages || m_controller->isLoading)
        return;
    const bool featured = m_type == ProductType::featuredProduct;
    // Each kind pages only once its own list holds products.
    const std::optional<std::vector<Product>> &own = featured ? m_controller->featuredProductList
                                                              : m_controller->latestProductList;
    if (!own || own->empty())
        return;
    const std::optional<qint64> total = featured ? m_controller->featuredTotalSize : m_controller->latestTotalSize;
    // Pages hold 10 products and the count is rounded up: 21 products give (21 + 9) / 10 = 3
    // pages. An unknown total gives 0 pages, so no page from 1 up is asked for.
    const qint64 pageCount = (total.value_or(0) + 9) / 10;
    // The next page after the one held: the one that failed, if one did.
    const int next = pages->next();
    // Stops past the last page, and also when the cursor does not allow this page to be asked for
    // now.
    if (next > pageCount || !pages->mayAsk(next))
        return;
    m_controller->showBottomLoader();
    // The request is not awaited: this method returns and the new products or the failure reach
    // the widget through redraw.
    if (featured)
        fireAndForget(m_controller->getFeaturedProductList(QString::number(next)), "ProductListWidget");
    else
        fireAndForget(m_controller->getLatestProductList(next), "ProductListWidget");
}

void ProductListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Columns go by the window's width class, not by this widget's own width; its resize is only
    // the moment to look again.
    m_grid->setCrossAxisCount(columnsFor(ResponsiveHelper::windowWidth(this)));
}

#include "moc_product_list_widget.cpp"
