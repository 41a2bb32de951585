#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class ClearanceCustomAppBar;
class ClearanceSearchBarWidget;
class ChangeNotifier;
class QLabel;
class QLineEdit;

// One shop's clearance products, page by page, with a text search and a filter. It
// starts on the list the shop's page loaded and asks for nothing until the shopper
// searches, filters or pages.
class ClearanceSaleShopProductScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit ClearanceSaleShopProductScreen(QString sellerId, QWidget *parent = nullptr);

    QString sellerId() const { return m_sellerId; }
    QString shopName() const { return shopName_; }
    ClearanceCustomAppBar *appBar() const { return m_appBar; }
    ClearanceSearchBarWidget *searchBar() const { return m_searchBar; }
    // The product grid (a PagedProductGrid of the product feature).
    QWidget *grid() const { return m_grid; }
    // What the grid asks for when it is scrolled to its end.
    QCoro::Task<void> loadPage(int page);

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    QString m_sellerId;
    QString shopName_;
    ChangeNotifier *m_controller;
    ClearanceCustomAppBar *m_appBar;
    QLabel *m_shopTitle;
    QLabel *m_saleTitle;
    ClearanceSearchBarWidget *m_searchBar;
    QWidget *m_grid;
};

// Runs the shop's clearance search with the filter's ticks of the shop: page 1 from the
// filter sheet `context` (closed first), or with `fromPagination` the page `offset` of
// the result on show, asked exactly as its first page was. Nothing while a search loads
// (the sheet stays open).
QCoro::Task<void> applyShopFilter(QWidget *context, QString sellerId, bool fromPagination = false, int offset = 1);

// The search button of a shop's clearance page: opens a search for the field's text,
// or closes it and shows the shop's own list again.
// `shop` tells the changes of the open shop's clearance products.
void onClick(QWidget *context, ChangeNotifier *shop, QLineEdit *searchController, const QString &sellerId);
