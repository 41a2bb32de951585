#pragma once
#include <QWidget>

class CarouselWidget;

// The banner carousels' loading placeholder: two grey cards, 100 high, in a carousel
// that stands still.
class BannerShimmer final : public QWidget
{
    Q_OBJECT
public:
    explicit BannerShimmer(QWidget *parent = nullptr);
    CarouselWidget *carousel() const { return m_carousel; }

private:
    CarouselWidget *m_carousel;
};
