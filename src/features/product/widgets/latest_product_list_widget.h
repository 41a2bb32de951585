#pragma once
#include <QList>
#include <QWidget>

class CarouselWidget;
class ProductController;
class QStackedLayout;
class SliderProductShimmerWidget;
class TitleRowWidget;

// The home's latest products: a title row whose link opens the whole list, over a
// carousel of product cards that wraps both ways, never turns by itself and enlarges
// the centred card. Its loading placeholder until the list is there; nothing when the
// list is empty.
class LatestProductListWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 320;
    static constexpr int kGap = 8;

    explicit LatestProductListWidget(QWidget *parent = nullptr);

    // The carousel's height and the share of the width per card for a window width.
    static int carouselHeightFor(int windowWidth);
    static qreal viewportFractionFor(int windowWidth);

    CarouselWidget *carousel() const { return m_carousel; }
    TitleRowWidget *titleRow() const { return m_title; }
    SliderProductShimmerWidget *placeholder() const { return m_shimmer; }
    // The placeholder, the column (title and carousel) or an empty widget.
    QWidget *shownView() const;
    QWidget *column() const { return m_column; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void sizeCarousel();
    void openAll();

    ProductController *m_controller;
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    SliderProductShimmerWidget *m_shimmer;
    QWidget *m_column;
    TitleRowWidget *m_title;
    CarouselWidget *m_carousel;
};
