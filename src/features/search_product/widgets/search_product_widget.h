#pragma once
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <optional>

class PaginatedListView;
class QLabel;
class QScrollArea;
class QToolButton;
class SearchProductController;
class StaggeredGridView;

// The search's result: a header with the sort and filter buttons (each with a dot
// while its choice is in force) over a staggered grid of product cards that grows by
// pages as the shopper scrolls to its end.
class SearchProductWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNameLines = 2;

    explicit SearchProductWidget(QWidget *parent = nullptr);

    static int columnsFor(int width);

    QToolButton *sortButton() const { return m_sort; }
    QToolButton *filterButton() const { return m_filter; }
    bool sortDotShown() const;
    bool filterDotShown() const;
    StaggeredGridView *grid() const { return m_grid; }
    PaginatedListView *pagedList() const { return m_paged; }
    QScrollArea *scrollArea() const { return m_area; }

    void openSortSheet();
    void openFilterDialog();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void applyStyle();
    QCoro::Task<void> loadPage(std::optional<int> page);

    SearchProductController *m_controller;
    QLabel *m_title;
    QToolButton *m_sort;
    QToolButton *m_filter;
    QScrollArea *m_area;
    StaggeredGridView *m_grid;
    PaginatedListView *m_paged;
    QStringList m_shownIds; // Product::listIdentity of the cards shown
};
