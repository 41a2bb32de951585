#pragma once
#include "common/shimmer/turning_card_shimmer.h"

#include <chrono>

// The wallet bonuses' loading placeholder: two card placeholders turning by themselves,
// each 95 % of the width and 16 to 9 (on a desktop window a card keeps a phone card's
// size), each holding three groups of a long, a short and a shorter bar. The pages
// turn only while the placeholder is shown.
class WalletBonusListShimmer final : public TurningCardShimmer
{
    Q_OBJECT
public:
    static constexpr int kCards = 2;
    static constexpr qreal kAspectRatio = 16.0 / 9.0;
    static constexpr qreal kPageFraction = 0.95;
    static constexpr int kDesktopCardWidth = 440;
    static constexpr std::chrono::milliseconds kAutoPlayInterval{4000};

    explicit WalletBonusListShimmer(QWidget *parent = nullptr,
                                    std::chrono::milliseconds autoPlayInterval = kAutoPlayInterval);
};

// One card of the placeholder above.
class WalletBonusShimmerCard final : public QWidget
{
    Q_OBJECT
public:
    explicit WalletBonusShimmerCard(QWidget *parent = nullptr);

    QRectF cardRect() const;
    // Nine bars: three groups of long, short and shorter.
    QList<QRectF> bars() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
