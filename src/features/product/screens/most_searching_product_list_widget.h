#pragma once
#include <QWidget>

class CustomAppBar;
class PagedProductGrid;

// The products shoppers search for most, page by page: a spinner until the first page
// is there, the empty state when it holds none.
class MostSearchingProductListWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit MostSearchingProductListWidget(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    PagedProductGrid *productGrid() const { return m_grid; }

protected:
    void changeEvent(QEvent *event) override;

private:
    CustomAppBar *m_appBar;
    PagedProductGrid *m_grid;
};
