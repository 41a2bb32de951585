#pragma once
#include "features/product/domain/models/product.h"
#include "features/product/enums/product_type.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class NoInternetOrDataScreenWidget;
class ProductController;
class ProductShimmer;
class QAbstractScrollArea;
class SpinnerWidget;
class StaggeredGridView;

// One of the product controller's lists as a grid of product cards inside its owner's
// scroll area: the loading grid while the list is not loaded, the empty state when it
// holds nothing, and a ring under the grid while a further page loads. When the owner's
// scroll area reaches its very end the paged kinds ask for their next page.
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

    // What reaching the end of the scroll area does (called by the scroll listener).
    void onScrolledToEnd();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();

    ProductController *m_controller;
    ProductType m_type;
    QPointer<QAbstractScrollArea> m_scrollArea;
    ProductShimmer *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    StaggeredGridView *m_grid;
    QWidget *m_loaderRow;
    SpinnerWidget *m_loader;
    QList<qint64> m_shownIds;
};
