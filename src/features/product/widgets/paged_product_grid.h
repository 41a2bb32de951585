#pragma once
#include "common/models/product_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMargins>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class ChangeNotifier;
class PaginatedListView;
class ProductController;
class QScrollArea;
class QStackedLayout;
class StaggeredGridView;

// What a page of the product controller shows with a PagedProductGrid.
struct PagedProductGridParams
{
    // The page envelope shown; read at every redraw. Required.
    std::function<const std::optional<ProductModel> &()> model{};
    // Loads page `page` into that envelope. Required.
    std::function<QCoro::Task<void>(int page)> loadPage{};
    // Shown before the first page, and when the page holds no products. The grid owns them.
    QWidget *loadingView = nullptr;
    QWidget *emptyView = nullptr;
    // Whether an envelope without a product list counts as still loading (else empty).
    bool noListIsLoading = false;
    QMargins padding{};
    // Whose change redraws the grid; none: the product controller.
    ChangeNotifier *notifier = nullptr;
    // The grid's columns, asked with the grid (for the window it stands in) and its width
    // at every resize and width class change; none: by the grid's width
    // (ProductGridItems::columnsFor).
    std::function<int(const QWidget *grid, int width)> columns{};
};

// A paged product envelope (the product controller's, or another notifier's) as a grid of product
// cards (two columns on a phone, more on wider pages) in a scroll area of its own that asks for the next page at its end: the loading
// view before the first page, the empty view without products.
class PagedProductGrid final : public QWidget
{
    Q_OBJECT
public:
    using Params = PagedProductGridParams;
    static constexpr int kNameLines = 2;

    explicit PagedProductGrid(Params params, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_area; }
    StaggeredGridView *grid() const { return m_grid; }
    PaginatedListView *pager() const { return m_pager; }
    QWidget *loadingView() const { return m_params.loadingView; }
    QWidget *emptyView() const { return m_params.emptyView; }
    // What shows now: the loading view, the empty view or the scroll area.
    QWidget *shownView() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void updateColumns(int width);

    Params m_params;
    ProductController *m_controller;
    QStackedLayout *m_stack;
    QScrollArea *m_area;
    StaggeredGridView *m_grid;
    PaginatedListView *m_pager;
    // What the cards show (ProductGridItems::follow).
    QStringList m_shownIds;
};
