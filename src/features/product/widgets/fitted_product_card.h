#pragma once
#include "common/models/product.h"

#include <QWidget>

class ProductWidget;

// A product card in a box of a size the owner fixes (a carousel page, a cell of a
// two-row strip): the card keeps its own proportions, as wide as the box allows while
// it still fits the box's height, centred across and standing at the top.
class FittedProductCard final : public QWidget
{
    Q_OBJECT
public:
    FittedProductCard(const Product &product, int productNameLine, bool isCompact, QWidget *parent = nullptr);

    ProductWidget *card() const { return m_card; }
    // The widest card no wider than `width` whose height fits `height`.
    static int cardWidthFor(int width, int height, int productNameLine, bool isCompact);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ProductWidget *m_card;
};
