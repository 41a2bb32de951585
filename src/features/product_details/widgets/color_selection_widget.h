#pragma once
#include "features/product_details/domain/models/product_details_model.h"

#include <QWidget>

class ProductDetailsController;
class QLabel;
class QHBoxLayout;

// The cart sheet's colour row: "select_variant : " and one 30 by 30 square per colour
// of the product; the chosen one has a border. A tap chooses that colour (and puts
// the quantity back to the minimum order quantity).
class ColorSelectionWidget : public QWidget
{
    Q_OBJECT
public:
    ColorSelectionWidget(const ProductDetailsModel &product, ProductDetailsController *controller,
                         QWidget *parent = nullptr);

    // Redraws the chosen square.
    void setSelectedIndex(int index);
    int swatchCount() const;
    QWidget *swatch(int index) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    ProductDetailsController *m_controller;
    qint64 m_minimumOrderQuantity;
    QLabel *m_title;
    QList<QWidget *> m_swatches;
};
