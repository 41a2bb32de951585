#pragma once
#include <QWidget>

#include <chrono>
#include <functional>

class CarouselWidget;
class ShimmerBand;

// A loading placeholder of card placeholders in a carousel that turns by itself (only
// while the placeholder is shown): `kCards` pages, each `pageFraction` of the width and
// `aspectRatio` (width to height) as a whole, up to `desktopCardWidth` a page on a
// desktop window, where a card keeps a phone card's size. The placeholders that look
// so derive from it and give their cards.
class TurningCardShimmer : public QWidget
{
    Q_OBJECT
public:
    struct Shape
    {
        int cards = 2;
        qreal aspectRatio = 1.0;
        qreal pageFraction = 1.0;
        int desktopCardWidth = 440;
    };

    CarouselWidget *carousel() const { return m_carousel; }
    ShimmerBand *band() const { return m_band; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    TurningCardShimmer(const QString &name, Shape shape, const std::function<QWidget *()> &makeCard,
                       std::chrono::milliseconds autoPlayInterval, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;

private:
    Shape m_shape;
    ShimmerBand *m_band;
    CarouselWidget *m_carousel;
};
