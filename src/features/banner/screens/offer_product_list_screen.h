#pragma once
#include <QWidget>

class CustomAppBar;

// The discounted products, page by page; opening it asks for the first page.
class OfferProductListScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit OfferProductListScreen(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    // The product feature's paged grid (ProductViews::offerProducts).
    QWidget *productGrid() const { return m_grid; }

protected:
    void changeEvent(QEvent *event) override;

private:
    CustomAppBar *m_appBar;
    QWidget *m_grid;
};
