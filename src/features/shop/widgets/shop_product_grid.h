#pragma once
#include "common/models/product_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class ChangeNotifier;
class NoInternetOrDataScreenWidget;
class PaginatedListView;
class ProductShimmer;
class QAbstractScrollArea;
class QVBoxLayout;
class StaggeredGridView;

// What one grid of a shop's products reads and how it behaves.
struct ShopProductGridParams
{
    // The envelope shown; read at every redraw. Required.
    std::function<const std::optional<ProductModel> &()> model{};
    // Redraws follow its notifications; none: the envelope never changes.
    ChangeNotifier *notifier = nullptr;
    // The scroll area of the page that holds the grid: it scrolls the grid, and the
    // pager watches it. None: the grid is as tall as its cards.
    QAbstractScrollArea *scrollController = nullptr;
    // Loads page `page` into the envelope; none: the grid shows its first page only.
    std::function<QCoro::Task<void>(int page)> loadPage{};
    // Without products: the empty state ("no_data_found", no button), else nothing.
    bool showEmptyState = true;
    // Three columns on tablet widths (else two); false: always two.
    bool tabletColumns = true;
};

// The shop's product grids as one family: the loading cards while the envelope is
// absent, the empty state (or nothing) without products, else product cards in a
// staggered grid under the shared pager. Cards are made only near the visible part of
// the page, so a shop of hundreds of products scrolls as lightly as one of ten.
class ShopProductGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNameLines = 2;
    // Cards stop growing here on wide windows; the grid stands in the middle.
    static constexpr int kMaxColumnWidth = 300;

    explicit ShopProductGrid(ShopProductGridParams params, QWidget *parent = nullptr);

    // The product cards the grids show, filled once by the shop's module from the
    // product feature's shared card: its height at a width, a new card, a card showing a
    // product and let go, and the grid's cards following a list of products.
    struct Cards
    {
        std::function<int(int width)> height;
        std::function<QWidget *()> create;
        std::function<void(QWidget *card, const Product &product)> bind;
        std::function<void(QWidget *card)> release;
        std::function<void(StaggeredGridView *grid, QStringList &shownIds, const std::vector<Product> &products)>
            follow;
    };
    static Cards &cards();

    int columns() const;
    bool isLoading() const;
    bool isEmpty() const;
    // Cards the grid holds (made or not).
    int cardCount() const;
    ProductShimmer *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    StaggeredGridView *grid() const { return m_grid; }
    PaginatedListView *pager() const { return m_pager; }
    // What shows now: the shimmer, the empty view, the pager, or null for nothing.
    QWidget *shownView() const { return m_current; }

protected:
    void redraw();
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void show(QWidget *view);

    ShopProductGridParams m_params;
    QVBoxLayout *m_column;
    ProductShimmer *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty = nullptr;
    QWidget *m_current = nullptr;
    StaggeredGridView *m_grid;
    PaginatedListView *m_pager;
    // What the cards show (ProductGridItems::follow).
    QStringList m_shownIds;
};
