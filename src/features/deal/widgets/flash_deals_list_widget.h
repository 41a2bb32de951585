#pragma once
#include <QList>
#include <QWidget>

class CarouselWidget;
class FlashDealController;
class FlashDealShimmer;
class SpinnerWidget;
class StaggeredGridView;
class QStackedLayout;

// The flash deal's products: on the home a carousel of slider cards (its loading
// placeholder before the first deal, nothing without products); on the deal's own
// screen a two-column grid (a progress indicator without products). Redraws on the
// controller's changes, never on its countdown ticks.
class FlashDealsListWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit FlashDealsListWidget(bool isHomeScreen, QWidget *parent = nullptr);

    bool isHomeScreen() const { return m_home; }
    CarouselWidget *carousel() const { return m_carousel; }
    StaggeredGridView *grid() const { return m_grid; }
    // The view shown now: the placeholder, the spinner, the carousel, the grid or an
    // empty widget.
    QWidget *shownView() const;
    QWidget *placeholder() const;
    QWidget *spinner() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void sizeCarousel();

    FlashDealController *m_controller;
    bool m_home;
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    FlashDealShimmer *m_shimmer = nullptr;
    CarouselWidget *m_carousel = nullptr;
    SpinnerWidget *m_spinner = nullptr;
    QWidget *m_spinnerBox = nullptr;
    StaggeredGridView *m_grid = nullptr;
    QList<qint64> m_shownIds;
};
