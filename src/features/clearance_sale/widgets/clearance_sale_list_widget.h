#pragma once
#include "features/clearance_sale/widgets/clearance_carousel_section.h"

class ChangeNotifier;

// The home's clearance section: the clearance products of all shops in a looping
// carousel of product cards under the section's title. A placeholder until the first
// list comes; nothing at all (no title either) for a list without products.
class ClearanceListWidget final : public ClearanceCarouselSection
{
    Q_OBJECT
public:
    static constexpr int kCarouselHeight = 320;

    explicit ClearanceListWidget(QWidget *parent = nullptr);

private:
    void redraw();
    void sizeCarousel() override;

    ChangeNotifier *m_controller;
};
