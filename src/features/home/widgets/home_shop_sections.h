#pragma once
#include <QPointer>
#include <QWidget>

class MoreStoreView;
class ShopController;
class SplashController;
class TitleRowWidget;
class TopSellerView;

// The top sellers on the home: the "top_seller" title (its link opens every shop) over
// the strip of seller cards, 165 high (170 on tablets). Hidden for a one-shop business
// and for an empty list.
class HomeTopSellerSection final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStripHeight = 165;
    static constexpr int kTabletStripHeight = 170;

    explicit HomeTopSellerSection(QWidget *parent = nullptr);

    TitleRowWidget *titleRow() const { return m_title; }
    TopSellerView *strip() const { return m_strip; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    QPointer<ShopController> m_shop;
    QPointer<SplashController> m_splash;
    TitleRowWidget *m_title;
    TopSellerView *m_strip;
};

// The more stores on the Aster and Fashion homes: the "more_store" title (its link
// opens them all on a page) over the row of store tiles, while there are any. The
// default home has no such section.
class HomeMoreStoreSection final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeMoreStoreSection(QWidget *parent = nullptr);

    TitleRowWidget *titleRow() const { return m_title; }
    MoreStoreView *row() const { return m_row; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void openAll();

    QPointer<ShopController> m_shop;
    QPointer<SplashController> m_splash;
    TitleRowWidget *m_title;
    MoreStoreView *m_row;
};
