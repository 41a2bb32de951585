#pragma once
#include "features/product_details/product_details_routes.h"

#include <QPointer>
#include <QWidget>

class BottomCartWidget;
class ProductDetailsController;
class QVBoxLayout;

// The product page until the full page is built: its placeholder, with the page's
// bottom bar once the product's record has come, so the cart sheet and the purchase
// road behind it can be used.
class ProductDetailsPlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProductDetailsPlaceholderPage(const ProductDetailsArgs &args, QWidget *parent = nullptr);

    BottomCartWidget *bottomBar() const { return m_bar; }

private:
    void showRecord();

    ProductDetailsArgs m_args;
    QPointer<ProductDetailsController> m_details;
    QVBoxLayout *m_column;
    BottomCartWidget *m_bar = nullptr;
};
