#pragma once
#include <QWidget>
#include <chrono>

class CarouselWidget;
class ChangeNotifier;
class QAbstractScrollArea;
class QLabel;
class QVBoxLayout;
class ShopFeaturedProductViewList;
class ShopRecommandedProductViewList;
class TitleRowWidget;

// A shop page's first tab: the shop's coupons in a carousel with its counter, the
// shop's clearance sale, and its featured products (or, when it has none, its
// recommended ones) under one title. It loads nothing: the shop page's loads fill the
// controllers it reads.
class ShopOverviewScreen final : public QWidget
{
    Q_OBJECT
public:
    ShopOverviewScreen(qint64 sellerId, QAbstractScrollArea *scrollController, QWidget *parent = nullptr);

    // How long a coupon shows and how long the slide to the next takes (4 s and 800 ms).
    static void setCouponTiming(std::chrono::milliseconds interval, std::chrono::milliseconds slide);

    // Null while there is no coupon to show.
    CarouselWidget *couponCarousel() const { return m_carousel; }
    // "2/5" as shown over the carousel; empty without a carousel.
    QString counterText() const;
    QLabel *counter() const { return m_counter; }
    // Where the shop's clearance sale stands, between the coupons and the products.
    QVBoxLayout *clearanceSlot() const { return m_clearanceSlot; }
    TitleRowWidget *title() const { return m_title; }
    QString titleText() const;
    ShopFeaturedProductViewList *featuredList() const { return m_featured; }
    // Null unless the shop's featured list came back empty.
    ShopRecommandedProductViewList *recommendedList() const { return m_recommended; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redrawCoupons();
    void redrawProducts();
    void placeCounter();
    void applyCarouselSize();

    qint64 m_sellerId;
    QAbstractScrollArea *m_scrollController;
    // The run's coupons and seller products (CouponFeature, ShopPageLoads::feeds()).
    ChangeNotifier *m_coupons;
    ChangeNotifier *m_products;
    QWidget *m_couponArea;
    QVBoxLayout *m_couponColumn;
    CarouselWidget *m_carousel = nullptr;
    QWidget *m_dots = nullptr;
    QLabel *m_counter = nullptr;
    QVBoxLayout *m_clearanceSlot;
    TitleRowWidget *m_title;
    ShopFeaturedProductViewList *m_featured;
    QVBoxLayout *m_recommendedSlot;
    ShopRecommandedProductViewList *m_recommended = nullptr;
};
