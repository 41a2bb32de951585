/*
 * Creates the banner views behind plain QWidget pointers, so callers can build and update them
 * without knowing their classes. The setters find the real type again with a cast.
 */
#include "features/banner/banner_routes.h"
#include "features/banner/widgets/banners_widget.h"
#include "features/banner/widgets/fashion_banners_widget.h"
#include "features/banner/widgets/footer_banner_slider_widget.h"
#include "features/banner/widgets/single_banners_widget.h"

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

QWidget *singleBanner(bool squareCorners, QWidget *parent)
{
    return new SingleBannersWidget(std::nullopt, std::nullopt, squareCorners, parent);
}

void setSingleBanner(QWidget *view, const std::optional<BannerModel> &banner)
{
    // A null view, or one that is not a single banner, such as a slider, fails the cast and is
    // left as it is.
    if (auto *single = qobject_cast<SingleBannersWidget *>(view))
        single->setBanner(banner);
}

void setSingleBannerHeight(QWidget *view, std::optional<int> height)
{
    if (auto *single = qobject_cast<SingleBannersWidget *>(view))
        single->setHeight(height);
}

} // namespace BannerViews
