#pragma once
#include "features/shop/shop_routes.h"

#include <QPointer>
#include <QWidget>

class MoreStoreView;
class ShopController;
class ShopConfiguration;
class TitleRowWidget;
class TopSellerView;

// The top sellers on a home: a title (its link opens every shop) over the strip of
// seller cards, 165 high (170 or 180 on tablets), while the top-seller page holds
// sellers. Until the page is there, nothing or the top-store placeholder, as the layout
// says; nothing for an empty page. The layout leaves it out for a one-shop business.
class HomeTopSellerSection final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStripHeight = 165;
    static constexpr int kTabletStripHeight = 170;

    using Params = ShopViews::TopSellersParams;

    explicit HomeTopSellerSection(QWidget *parent = nullptr) : HomeTopSellerSection(Params(), parent) {}
    explicit HomeTopSellerSection(Params params, QWidget *parent = nullptr);

    QWidget *placeholder() const { return m_placeholder; }

    TitleRowWidget *titleRow() const { return m_title; }
    TopSellerView *strip() const { return m_strip; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    Params m_params;
    QPointer<ShopController> m_shop;
    QPointer<ShopConfiguration> m_splash;
    TitleRowWidget *m_title;
    TopSellerView *m_strip;
    QWidget *m_placeholder = nullptr;
};

// The more stores on the Aster and Fashion homes: the "more_store" title (the Fashion
// home's "other_store"; its link opens them all on a page) over the row of store tiles,
// while there are any. The default home has no such section.
class HomeMoreStoreSection final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeMoreStoreSection(QWidget *parent = nullptr) : HomeMoreStoreSection("more_store", parent) {}
    HomeMoreStoreSection(const char *titleKey, QWidget *parent = nullptr);

    TitleRowWidget *titleRow() const { return m_title; }
    MoreStoreView *row() const { return m_row; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void openAll();

    const char *m_titleKey;
    QPointer<ShopController> m_shop;
    QPointer<ShopConfiguration> m_splash;
    TitleRowWidget *m_title;
    MoreStoreView *m_row;
};
