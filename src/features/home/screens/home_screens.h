#pragma once
#include "features/home/domain/services/home_load.h"
#include "features/home/screens/home_page_frame.h"

// The home tab in the default layout: banners, categories, the deals, clearance,
// featured products, top sellers, deal of the day, latest products, brands, the
// category blocks, the footer banners and the product-type grid.
//
// Its load fills every list the layout shows: the dashboard runs it once at start-up
// (reload false, the first batch's four lists left out) and the page's refresh runs it
// with reload.
class HomePage final : public HomePageFrame
{
    Q_OBJECT
public:
    explicit HomePage(QWidget *parent = nullptr);

    static QCoro::Task<HomeLoadResult> loadData(bool reload, bool firstScreenStarted = false);
};
