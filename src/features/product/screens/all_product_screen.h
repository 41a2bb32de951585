#pragma once
#include "features/product/enums/product_type.h"

#include <QWidget>

class CustomAppBar;
class ProductListWidget;
class QScrollArea;

// The whole list of one kind (featured, latest or just for you) on a page of its own,
// titled by the kind, paging as its scroll area reaches the end.
class AllProductScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit AllProductScreen(ProductType productType, QWidget *parent = nullptr);

    ProductType productType() const { return m_type; }
    // The translation key of the title for a kind.
    static const char *titleKeyFor(ProductType productType);

    CustomAppBar *appBar() const { return m_appBar; }
    QScrollArea *scrollArea() const { return m_area; }
    ProductListWidget *list() const { return m_list; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:

    ProductType m_type;
    CustomAppBar *m_appBar;
    QScrollArea *m_area;
    ProductListWidget *m_list;
};
