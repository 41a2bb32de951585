#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class ClearanceSearchBarWidget;
class CustomAppBar;
class ChangeNotifier;
class QLineEdit;

// The clearance products of all shops, page by page, with a text search and a filter.
// Opening it forgets the previous search and asks for page 1 unfiltered.
class ClearanceSaleAllProductScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit ClearanceSaleAllProductScreen(QWidget *parent = nullptr);

    ClearanceSearchBarWidget *searchBar() const { return m_searchBar; }
    // The product grid (a PagedProductGrid of the product feature).
    QWidget *grid() const { return m_grid; }
    // What the grid asks for when it is scrolled to its end.
    QCoro::Task<void> loadPage(int page);
    QWidget *loadingView() const;
    QWidget *emptyView() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    ChangeNotifier *m_controller;
    CustomAppBar *m_appBar;
    ClearanceSearchBarWidget *m_searchBar;
    QWidget *m_loadingView;
    QWidget *m_emptyView;
    QWidget *m_grid;
};

// The columns of both clearance pages' grids: two, three in a window of tablet width.
int clearanceGridColumns(const QWidget *grid, int width);

// Runs the clearance search of all shops with the filter's ticks: page 1 from the
// filter sheet `context` (closed first), or with `fromPagination` the page `offset`
// of the result on show, asked exactly as its first page was. Nothing while a search
// loads (the sheet stays open).
QCoro::Task<void> applyFilter(QWidget *context, bool fromPagination = false, int offset = 1);

// The search button of the all-shops page: opens a search for the field's text, or
// closes the search and shows the unfiltered list again.
// `products` tells the changes of the clearance products of all shops.
void onClick(QWidget *context, ChangeNotifier *products, QLineEdit *searchController);
