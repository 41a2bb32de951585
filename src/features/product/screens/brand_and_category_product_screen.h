#pragma once
#include "features/product/enums/category_product_sort.h"
#include "features/product/product_routes.h"

#include <QStringList>
#include <QWidget>

class CustomAppBar;
class NoInternetOrDataScreenWidget;
class ProductController;
class ProductShimmer;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class StaggeredGridView;

// All products of one brand or one category, in one list that a category can sort by
// the price a shopper pays. Opening the page loads the list (and drops an earlier
// sort); it then follows the product controller.
class BrandAndCategoryProductScreen final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1120;

    explicit BrandAndCategoryProductScreen(const BrandAndCategoryProductArgs &args, QWidget *parent = nullptr);

    // Columns of the grid on a page `width` wide.
    static int columnsFor(int width);

    CustomAppBar *appBar() const { return m_appBar; }
    // The sort control; none on a brand's page.
    QWidget *sortControl() const { return m_sortControl; }
    QPushButton *sortButton(CategoryProductSort sort) const;
    StaggeredGridView *grid() const { return m_grid; }
    ProductShimmer *shimmer() const { return m_shimmer; }
    NoInternetOrDataScreenWidget *emptyView() const { return m_empty; }
    // What the page shows now: the grid's scroll area, the shimmer's or the empty view.
    QWidget *shownView() const;
    QScrollArea *gridArea() const { return m_gridArea; }
    QScrollArea *shimmerArea() const { return m_shimmerArea; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void placeColumn();
    void applyStyle();
    void retranslate();
    void choose(CategoryProductSort sort);

    BrandAndCategoryProductArgs m_args;
    ProductController *m_controller;
    CustomAppBar *m_appBar;
    QWidget *m_body;
    QWidget *m_column;
    QWidget *m_sortControl = nullptr;
    QPushButton *m_lowToHigh = nullptr;
    QPushButton *m_highToLow = nullptr;
    QStackedWidget *m_stack;
    QScrollArea *m_gridArea;
    StaggeredGridView *m_grid;
    QScrollArea *m_shimmerArea;
    ProductShimmer *m_shimmer;
    NoInternetOrDataScreenWidget *m_empty;
    QStringList m_shownIds; // Product::listIdentity of the cards shown
};
