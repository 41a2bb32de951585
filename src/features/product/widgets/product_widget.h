#pragma once
#include <QPixmap>
#include "common/models/product.h"
#include "features/product/widgets/tappable_product_card.h"

#include <QWidget>

class CustomImageWidget;
class DiscountTagWidget;
class QAbstractButton;
class OutOfStockOverlay;

// The card of every product grid: the picture (with the discount badge at the top
// start corner, the rating badge at the bottom end corner and the out-of-stock cover),
// then the name in a box of fixed height, the price and the struck full price. Every
// card of a grid is as high as the others for one width (see cardHeight), whatever its
// name or prices. The top end corner of the picture is left free for the wishlist
// heart. A click anywhere opens the product's page.
//
// Cards are cheap to rebind: a grid that recycles them calls setProduct() with the
// next product and release() when a card leaves the view.
class ProductWidget final : public TappableProductCard
{
    Q_OBJECT
public:
    explicit ProductWidget(const Product &productModel, int productNameLine = 2, bool isCompact = false,
                           QWidget *parent = nullptr);

    void setProduct(const Product &productModel);
    // Drops the decoded picture (the card has left the view).
    void release();

    int productNameLine() const { return m_nameLines; }
    bool isCompact() const { return m_compact; }

    // The height of a card `width` wide.
    static int cardHeight(int width, int productNameLine, bool isCompact);

    // The parts, in the card's coordinates, and the colours they are drawn in.
    QRect pictureRect() const;
    QPixmap cardFace() const;
    QRect nameRect() const;
    QRect priceRect() const;
    QRect struckPriceRect() const;
    // The corner kept for the wishlist heart: the picture's top end corner.
    QRect heartCorner() const;
    QColor priceColor() const;
    QColor struckPriceColor() const;
    // The name as drawn, one entry per line (the last elided when the name is longer).
    QStringList nameLines() const;

    CustomImageWidget *picture() const { return m_picture; }
    DiscountTagWidget *discountTag() const { return m_badge; }
    QAbstractButton *favouriteButton() const { return m_heart; }
    OutOfStockOverlay *outOfStockOverlay() const { return m_outOfStock; }
    // The rating badge; hidden without a rating above 0.
    QWidget *ratingBadge() const { return m_rating; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return cardHeight(width, m_nameLines, m_compact); }
    QSize sizeHint() const override;

protected:
    void amountsRewritten() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutParts();
    QFont nameFont() const;

    int m_nameLines;
    bool m_compact;
    CustomImageWidget *m_picture;
    QWidget *m_rating;
    OutOfStockOverlay *m_outOfStock;
    DiscountTagWidget *m_badge;
    QAbstractButton *m_heart;
    mutable QStringList m_nameCache;
    mutable int m_nameCacheWidth = -1;
    mutable QFont m_priceFont;
    mutable QFont m_struckFont;
    mutable int m_priceFontsWidth = -1;
};
