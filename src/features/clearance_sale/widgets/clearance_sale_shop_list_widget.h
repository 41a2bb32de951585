#pragma once
#include "features/clearance_sale/widgets/clearance_carousel_section.h"

#include <QList>
#include <QString>

class ClearanceSaleWidget;
class ChangeNotifier;

// The shop overview's clearance section: the open shop's clearance products as an
// auto-playing, looping carousel of clearance cards under the section's title, over a
// band across the width. Every page change, by hand or by itself, selects the new
// page's card. A placeholder until the first list comes; nothing for a list without
// products.
class ClearanceShopListWidget final : public ClearanceCarouselSection
{
    Q_OBJECT
public:
    static constexpr int kBandHeight = 150;
    static constexpr qreal kPageFraction = 0.86;
    static constexpr qreal kPageAspectRatio = 2.5;

    // `isHomePage` is not read (the overview always passes false).
    explicit ClearanceShopListWidget(QString sellerId, bool isHomePage = false, QWidget *parent = nullptr);

    // The cards in view, from the first position to the last.
    QList<ClearanceSaleWidget *> cards() const;
    // The band's colour: the theme's on-secondary colour.
    QColor bandColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();
    void sizeCarousel() override;
    void followSelection();

    QString m_sellerId;
    ChangeNotifier *m_controller;
};
