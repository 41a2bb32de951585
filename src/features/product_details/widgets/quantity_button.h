#pragma once
#include <QAbstractButton>

class ProductDetailsController;

// One plus or minus button of the cart sheet's quantity row: a 40 by 40 rounded box
// with a thin primary border. A tap moves the page state's quantity by one within the
// variant's stock and the minimum order quantity (see quantityStep).
class QuantityButton : public QAbstractButton
{
    Q_OBJECT
public:
    QuantityButton(ProductDetailsController *controller, bool isIncrement, QWidget *parent = nullptr);

    // What the sheet drew this time: the current quantity, the variant's stock, the
    // product's minimum order quantity and whether it is a digital product.
    void setValues(int quantity, qint64 maxQty, int minimumOrderQuantity, bool digitalProduct);
    bool isIncrement() const { return m_isIncrement; }
    // Drawn in the active colour (the tap would change something, or shows the minimum).
    bool isActive() const;

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTap();

    ProductDetailsController *m_controller;
    bool m_isIncrement;
    int m_quantity = 0;
    qint64 m_maxQty = 0;
    int m_minimumOrderQuantity = 1;
    bool m_digitalProduct = false;
};
