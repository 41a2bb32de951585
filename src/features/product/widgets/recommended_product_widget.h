#pragma once
#include "common/product/product_card_info.h"

#include <QWidget>

class CustomImageWidget;
class DiscountTagWidget;
class QAbstractButton;
class OutOfStockOverlay;
class ProductController;
class QLabel;
class QStackedLayout;
class RecommendedProductShimmer;

// The deal of the day: a heading over one card with the product's picture, rating,
// prices, name and a "buy now" pill; the whole card opens the product. Its loading
// placeholder until the deal is there.
class RecommendedProductWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit RecommendedProductWidget(bool fromAsterTheme = false, QWidget *parent = nullptr);

    bool hasHeading() const { return m_heading; }
    const ProductCardInfo &info() const { return m_info; }
    // The picture's box for a window width: 250 by 230 from tablet width, else 0.4 of
    // the width each way.
    static QSize pictureSizeFor(int windowWidth);

    QWidget *card() const { return m_card; }
    RecommendedProductShimmer *placeholder() const { return m_shimmer; }
    QWidget *shownView() const;
    QLabel *headingLabel() const { return m_headingLabel; }
    QLabel *subHeadingLabel() const { return m_subHeadingLabel; }
    QLabel *ratingLabel() const { return m_ratingLabel; }
    QLabel *countLabel() const { return m_countLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *struckPriceLabel() const { return m_struckLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    CustomImageWidget *picture() const { return m_picture; }
    OutOfStockOverlay *outOfStockOverlay() const { return m_outOfStock; }
    DiscountTagWidget *discountTag() const { return m_badge; }
    QAbstractButton *favouriteButton() const { return m_heart; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void retranslate();
    void applyStyle();
    void placeParts();
    // The faint picture behind the heading, `side` square.
    void drawDecoration(int side);

    ProductController *m_controller;
    bool m_heading;
    ProductCardInfo m_info;
    QStackedLayout *m_stack;
    RecommendedProductShimmer *m_shimmer;
    QWidget *m_content;
    QWidget *m_headingBox;
    QLabel *m_decoration;
    int m_decorationSide = 0;
    QLabel *m_subHeadingLabel;
    QLabel *m_headingLabel;
    QWidget *m_card;
    QWidget *m_details;
    CustomImageWidget *m_picture;
    OutOfStockOverlay *m_outOfStock;
    DiscountTagWidget *m_badge;
    QAbstractButton *m_heart;
    QLabel *m_star;
    QLabel *m_ratingLabel;
    QLabel *m_countLabel;
    QLabel *m_struckLabel;
    QLabel *m_priceLabel;
    QLabel *m_nameLabel;
    QLabel *m_buyNow;
    bool m_pressed = false;
};
