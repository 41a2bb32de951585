/*
 * Keeps a product card in proportion inside a box of any size. Each resize looks for the widest
 * card whose height still fits, then centres it across the box.
 */
#include "features/product/widgets/fitted_product_card.h"

#include "features/product/widgets/product_widget.h"

#include <QResizeEvent>

FittedProductCard::FittedProductCard(const Product &product, int productNameLine, bool isCompact, QWidget *parent)
    : QWidget(parent), m_card(new ProductWidget(product, productNameLine, isCompact, this))
{
}

int FittedProductCard::cardWidthFor(int width, int height, int productNameLine, bool isCompact)
{
    // Card heights grow with the width: the widest that fits is found by halving.
    int low = 1;
    // A box without width still searches from 1, the smallest answer given.
    int high = std::max(1, width);
    if (ProductWidget::cardHeight(high, productNameLine, isCompact) <= height)
        return high;
    while (low < high) {
        // Rounding up keeps the search moving: with 5 and 6 left it tries 6, while rounding down
        // would try 5 for ever.
        const int middle = (low + high + 1) / 2;
        if (ProductWidget::cardHeight(middle, productNameLine, isCompact) <= height)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void FittedProductCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize box = event->size();
    const int cardWidth = cardWidthFor(box.width(), box.height(), m_card->productNameLine(), m_card->isCompact());
    // Even the narrowest card may be too tall for a low box, so its height is cut to the box.
    const int cardHeight = std::min(box.height(), ProductWidget::cardHeight(cardWidth, m_card->productNameLine(),
                                                                            m_card->isCompact()));
    m_card->setGeometry((box.width() - cardWidth) / 2, 0, cardWidth, cardHeight);
}

#include "moc_fitted_product_card.cpp"
