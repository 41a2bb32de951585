#include "features/banner/banner_routes.h"
#include "features/banner/widgets/banners_widget.h"
#include "features/banner/widgets/fashion_banners_widget.h"
#include "features/banner/widgets/footer_banner_slider_widget.h"

namespace BannerViews {

QWidget *mainSlider(QWidget *parent)
{
    return new BannersWidget(parent);
}

QWidget *fashionSlider(QWidget *parent)
{
    return new FashionBannersWidget(parent);
}

QWidget *footerSlider(QWidget *parent)
{
    return new FooterBannerSliderWidget(parent);
}

} // namespace BannerViews
