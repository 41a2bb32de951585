#pragma once
#include "common/models/product.h"
#include "features/product/enums/product_type.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class NoInternetOrDataScreenWidget;
class ProductController;
class PageCursor;
class PagingFooter;
class ProductShimmer;
class QAbstractScrollArea;
class StaggeredGridView;

// One of the product controller's lists as a grid of product cards inside its owner's
// scroll area: the loading grid while the list is not loaded, the empty state when it
// holds nothing, and a ring under the grid while a further page loads. When the owner's
// scroll area reaches its very end the paged kinds ask for their next page: the one
// after the page the controller holds, so a page that failed is asked again (by that
// scroll, or the retry row that stands under the grid after the failure).
class ProductListWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNameLines = 2;

    ProductListWidget(bool isHomePage, ProductType productType, QAbstractScrollArea *scrollController,
                      QWidget *parent = nullptr);

    ProductType productType() const { return m_type; }
    // 3 at tablet width, else 2.
    static int columnsFor(int windowWidth);

    // The list this kind shows (none: not loaded); an empty list for kinds shown nowhere.
    static const std::optional<std::vector<Product>> &listOf(const ProductController &controller, ProductType type);
    // Whether the list is still loading: the tab kinds follow the tab's first load,
    // the others their own list.
    static bool isFirstLoading(const ProductController &controller, ProductType type);

    StaggeredGridView *grid() const { return m_grid; }
    ProductShimmer *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    bool isBottomLoaderShown() const;
    // A further page did not come: a retry row stands under the grid.
    bool isRetryShown() const;
    PagingFooter *footer() const { return m_footer; }

    // What reaching the end of the scroll area does (called by the scroll listener).
    void onScrolledToEnd();
    // Asks for the page after the one held (the retry row's action too).
    void askForNextPage();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    // The controller's record of the list this kind pages; none for kinds that do not page.
    const PageCursor *ownPages() const;

    ProductController *m_controller;
    ProductType m_type;
    QPointer<QAbstractScrollArea> m_scrollArea;
    ProductShimmer *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    StaggeredGridView *m_grid;
    PagingFooter *m_footer;
    // What the cards show (ProductGridItems::follow).
    QStringList m_shownIds;
};
