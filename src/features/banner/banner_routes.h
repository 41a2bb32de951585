#pragma once
#include <QString>

class QWidget;
class RouteTable;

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
} // namespace BannerViews
