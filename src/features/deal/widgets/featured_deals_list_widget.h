#pragma once
#include <QList>
#include <QWidget>

class CarouselWidget;
class FeaturedDealController;
class FindWhatYouNeedShimmer;
class StaggeredGridView;
class QStackedLayout;

// The featured deals: on the home a carousel of FeaturedDealWidget cards (a loading
// placeholder before the first load, nothing for an empty list); on their own screen a
// grid of product cards, 3 columns at tablet width and 2 otherwise.
class FeaturedDealsListWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit FeaturedDealsListWidget(bool isHomePage, QWidget *parent = nullptr);

    bool isHomePage() const { return m_home; }
    CarouselWidget *carousel() const { return m_carousel; }
    StaggeredGridView *grid() const { return m_grid; }
    QWidget *shownView() const;
    QWidget *placeholder() const;
    static int columnsFor(const QWidget *context);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void sizeCarousel();
    void fitHeight();

    FeaturedDealController *m_controller;
    bool m_home;
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    FindWhatYouNeedShimmer *m_shimmer = nullptr;
    CarouselWidget *m_carousel = nullptr;
    StaggeredGridView *m_grid = nullptr;
    QList<qint64> m_shownIds;
};
