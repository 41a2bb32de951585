#pragma once
#include <QString>

#include <optional>

class QWidget;
class RouteTable;
struct BannerModel;

namespace BannerRoutes {
// The discounted products; the More menu opens it under the same name.
inline const QString offerProductList = QStringLiteral("OfferProductListScreen");
} // namespace BannerRoutes

void registerBannerRoutes(RouteTable &table);

// The banner sliders other pages show, made by the banner feature: the main one at the
// top of a home page, the fashion theme's, and the footer's.
namespace BannerViews {
QWidget *mainSlider(QWidget *parent = nullptr);
QWidget *fashionSlider(QWidget *parent = nullptr);
QWidget *footerSlider(QWidget *parent = nullptr);
// One banner of a single place: its picture across the width given, whole on a desktop
// and cropped to fill otherwise; a tap passes it on (without a banner, nothing).
QWidget *singleBanner(bool squareCorners = false, QWidget *parent = nullptr);
// Shows `banner` in a view made by singleBanner.
void setSingleBanner(QWidget *view, const std::optional<BannerModel> &banner);
// A height of its own for a view made by singleBanner (none: the default for its width).
void setSingleBannerHeight(QWidget *view, std::optional<int> height);
} // namespace BannerViews
