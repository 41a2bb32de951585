#pragma once
#include "features/banner/widgets/banner_slider.h"

// The fashion home's banner carousel: colour cards with a button.
class FashionBannersWidget final : public BannerSlider
{
public:
    explicit FashionBannersWidget(QWidget *parent = nullptr) : BannerSlider(Kind::fashion, parent) {}
};
