#pragma once
#include "features/banner/widgets/banner_slider.h"

// The home's main banner carousel.
class BannersWidget final : public BannerSlider
{
public:
    explicit BannersWidget(QWidget *parent = nullptr) : BannerSlider(Kind::main, parent) {}
};
