#pragma once
#include "features/shop/controllers/shop_page_loads.h"
#include "features/shop/widgets/search_widget.h"
#include "features/shop/screens/overview_screen.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/shop_product_view_list.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QScrollBar;
class QToolButton;
class QVBoxLayout;
class ShopInfoWidget;

// One seller's shop: the header (banner, logo, name, figures, chat), a tab row pinned
// at the top of the page once the header has scrolled away (the overview, or all the
// products with a search box and the filter), and the chosen tab's content. The page
// scrolls as one piece, and the product grids page on it.
//
// Opening it forgets the shop shown before and starts the shop's loads; leaving it
// stops them and gives the run back its full category and brand lists.
class TopSellerProductScreen final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTabRowHeight = 70;
    static constexpr int kTabRowHeightWithSearch = 140;
    static constexpr int kScrollBarWidth = 6;

    explicit TopSellerProductScreen(const TopSellerProductArgs &args, QWidget *parent = nullptr);
    ~TopSellerProductScreen() override;

    const TopSellerProductArgs &args() const { return m_args; }
    // The shop's availability now (vacation rule on the arguments, or closed).
    bool vacationIsOn() const;
    bool isUnavailable() const;

    QScrollArea *scrollArea() const { return m_area; }
    // The page's scroll bar, over the content at the reading end.
    QScrollBar *scrollBar() const { return m_scrollBar; }
    ShopInfoWidget *header() const { return m_header; }
    QWidget *tabRow() const { return m_tabRow; }
    QToolButton *tabButton(int index) const;
    QToolButton *filterButton() const { return m_filter; }
    // Null on the overview tab.
    SearchWidget *searchWidget() const { return m_search; }
    // The tab shown: its content widget (a ShopOverviewScreen or ShopProductViewList).
    int shownTab() const { return m_shownTab; }
    ShopOverviewScreen *overview() const { return m_overview; }
    ShopProductViewList *productList() const { return m_products; }

    void selectTab(int index);
    void openFilter();
    void chatTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void buildTabRow();
    void placeTabRow();
    void followScrollRange(int minimum, int maximum);
    void applyStyle();

    TopSellerProductArgs m_args;
    ShopPageControllers m_controllers;
    quint64 m_ticket = 0;
    QScrollArea *m_area;
    QScrollBar *m_scrollBar;
    ShopInfoWidget *m_header;
    QWidget *m_tabSpace;
    QWidget *m_tabRow;
    QToolButton *m_tabs[2] = {nullptr, nullptr};
    QToolButton *m_filter = nullptr;
    QPointer<SearchWidget> m_search;
    QVBoxLayout *m_contentColumn;
    int m_shownTab = -1;
    QPointer<ShopOverviewScreen> m_overview;
    QPointer<ShopProductViewList> m_products;
};
