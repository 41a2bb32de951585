/*
 * Builds the default home layout and lists what its load fetches. The constructor fills the
 * frame's column from top to bottom: the first three sections are built at once, the others become
 * slots whose factories the frame runs one by one after the first paint. A refresh comes back to
 * loadData through the loader handed to the base class.
 */
#include "features/home/screens/home_screens.h"

#include "app_context.h"
#include "features/banner/banner_routes.h"
#include "features/category/category_routes.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/deal/deal_routes.h"
#include "features/shop/shop_routes.h"
#include "features/home/screens/home_load_rows.h"
#include "features/home/widgets/featured_product_widget.h"
#include "features/home/screens/home_layout_sections.h"
#include "features/product/product_routes.h"
#include "helper/custom_delegate.h"

#include <QScrollArea>

// With (false, true) the four rows that take firstBatch are left out. The page's refresh passes
// only reload, so firstScreenStarted keeps its default false and those four run too. Addresses
// need a login and, without reload, are fetched only while none are held.
QCoro::Task<HomeLoadResult> HomePage::loadData(bool reload, bool firstScreenStarted)
{
    using namespace HomeLoadRows;
    const Condition firstBatch = unless(firstScreenStarted);
    std::vector<HomeLoadRow> rows{
        categories(reload, firstBatch),
        banners(firstBatch),
        latestProducts(reload, firstBatch),
        featuredProducts(reload, firstBatch),
        topSellers(),
        allSellers(),
        addresses([reload] { return loggedIn() && (reload || !addressesHeld()); }),
        cart(),
        homeCategoryProducts(reload),
        brands(reload),
        featuredDeals(),
        lProducts(reload),
        recommendedProduct(),
        clearanceProducts(),
        notifications(reload),
        profile([] { return profileMissing(loggedIn()); }),
    };
    // The rows are local to this call, so they are moved into the run, whose task may outlive it.
    return HomeLoad::run(std::move(rows));
}

HomePage::HomePage(QWidget *parent)
    : HomePageFrame(QStringLiteral("HomePage"), [](bool reload) { return HomePage::loadData(reload); },
                    [](QWidget *child, int height, QWidget *owner) { return new SliverDelegate(child, height, owner); },
                    parent)
{
    addSection(BannerViews::mainSlider(sectionParent()));
    addGap(15);
    addSection(CategoryViews::homeCategoryList(sectionParent()));
    addGap(15);
    addSection(DealViews::homeFlashDeal(DealViews::HomeLook::defaultHome, sectionParent()));
    addGap(5);
    addLaterSection([] { return DealViews::homeFeaturedDeals(); });
    addLaterSection([] { return ClearanceSaleViews::homeList(); });
    addGap(15);
    addLaterSection([] { return HomeSections::firstFooterBanner(std::nullopt, 0); });
    addGap(15);
    addLaterSection([] { return new FeaturedProductWidget; });
    addGap(15);
    if (!singleVendor()) {
        ShopViews::TopSellersParams sellers;
        sellers.titleKey = "top_seller";
        // Captured by value, because the factory runs after this block has ended.
        addLaterSection([sellers] { return ShopViews::homeTopSellers(sellers); });
    }
    // The space under a section is the page's, never the section's own margin: the deal
    // and the carousels fix their heights to what they draw.
    addLaterSection([] { return ProductViews::recommendedProduct(false); });
    addGap(15);
    addLaterSection([] { return ProductViews::latestProductList(); });
    addGap(15);
    addLaterSection([] { return HomeSections::brands(); });
    addLaterSection([] { return ProductViews::homeCategoryProducts(true); });
    addGap(15);
    addLaterSection([] { return BannerViews::footerSlider(); });
    addGap(15);
    addLaterSection([] { return new HomeProductTypeHeader(false); });
    // The page keeps this factory in its own queue and runs it itself, so the captured page still
    // exists when it is called.
    addLaterSection([this] { return ProductViews::productList(false, ProductType::newArrival, scrollArea()); });
    addGap(16);
}

#include "moc_home_screens.cpp"
