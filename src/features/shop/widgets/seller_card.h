#pragma once
#include "common/models/seller.h"

#include <QWidget>

class CustomImageWidget;
class ElidedLabel;
class QLabel;
class ShopClosedOverlay;

// One seller of a seller list: the shop's banner across the top, its round logo raised
// into it (darkened with a short text while the shop is unavailable), the name with the
// rating and the number of ratings, and the product count at the bottom. The strip of
// the home draws it with a low banner (57), the all-shops list with a tall one (120); in
// a box lower than that, the banner gives way and the rest stays whole.
// The availability is worked out anew each time the card is given its seller. A tap
// opens the seller's shop.
class SellerCard final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStripBannerHeight = 57;
    static constexpr int kListBannerHeight = 120;
    static constexpr int kLogoSize = 60;

    SellerCard(const Seller &seller, bool isHomePage, int index, int length, QWidget *parent = nullptr);

    // Draws another seller (or the same one again) in this card.
    void setSeller(const Seller &seller);
    const Seller &seller() const { return m_seller; }
    bool isHomePage() const { return m_isHomePage; }
    int index() const { return m_index; }
    int length() const { return m_length; }
    bool vacationIsOn() const { return m_vacationIsOn; }

    // The parts, for tests.
    CustomImageWidget *banner() const { return m_banner; }
    CustomImageWidget *logo() const { return m_logo; }
    ShopClosedOverlay *overlay() const { return m_overlay; }
    ElidedLabel *nameLabel() const { return m_name; }
    QLabel *ratingLabel() const { return m_rating; }
    QLabel *ratingCountLabel() const { return m_ratingCount; }
    QLabel *productCountLabel() const { return m_productCount; }
    QLabel *productsLabel() const { return m_products; }

    // Opens the seller's shop, as a tap does.
    void open();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The banner's height as the card would have it, and as it gives way in a card
    // `height` high (no lower than a least height), the other parts keeping theirs.
    int bannerHeight() const;
    int bannerHeightIn(int height) const;
    int heightBesidesBanner() const;
    void applyStyle();
    void place();

    Seller m_seller;
    bool m_isHomePage;
    int m_index;
    int m_length;
    bool m_vacationIsOn = false;
    CustomImageWidget *m_banner;
    QWidget *m_body;
    QWidget *m_logoHolder;
    CustomImageWidget *m_logo;
    ShopClosedOverlay *m_overlay;
    QWidget *m_details;
    ElidedLabel *m_name;
    QLabel *m_star;
    QLabel *m_rating;
    QLabel *m_ratingCount;
    QWidget *m_countBox;
    QLabel *m_productCount;
    QLabel *m_products;
};
