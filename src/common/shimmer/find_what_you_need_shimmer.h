#pragma once
#include "common/shimmer/turning_card_shimmer.h"

#include <chrono>

// The loading placeholder of the find-what-you-need, featured-deal and clearance
// carousels: two card placeholders turning by themselves, each 70 % of the width and
// the carousel 3/10 as high as it is wide (on a desktop window a card keeps about a
// phone card's size). Each card holds a long bar, a short bar, three squares ended by
// an arrow, and a shorter bar. The pages turn only while the placeholder is shown.
class FindWhatYouNeedShimmer final : public TurningCardShimmer
{
    Q_OBJECT
public:
    static constexpr int kCards = 2;
    static constexpr qreal kAspectRatio = 10.0 / 3.0;
    static constexpr qreal kPageFraction = 0.7;
    static constexpr int kSquare = 40;
    static constexpr int kDesktopCardWidth = 440;
    static constexpr std::chrono::milliseconds kAutoPlayInterval{4000};

    explicit FindWhatYouNeedShimmer(QWidget *parent = nullptr,
                                    std::chrono::milliseconds autoPlayInterval = kAutoPlayInterval);
};

// One card of the placeholder above; exposed so that tests can read where its boxes go.
class FindWhatYouNeedShimmerCard final : public QWidget
{
    Q_OBJECT
public:
    explicit FindWhatYouNeedShimmerCard(QWidget *parent = nullptr);

    // The card, then its boxes: long bar, short bar, three squares, the arrow, shorter bar.
    QRectF cardRect() const;
    QList<QRectF> boxes() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
