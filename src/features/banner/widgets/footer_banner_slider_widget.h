#pragma once
#include "features/banner/widgets/banner_slider.h"

// The footer banners but the first (which the homes show on its own): nothing for
// fewer than two, one banner alone for two, a carousel from three.
class FooterBannerSliderWidget final : public BannerSlider
{
public:
    explicit FooterBannerSliderWidget(QWidget *parent = nullptr) : BannerSlider(Kind::footer, parent) {}
};
