/*
 * Builds one layout of the home page and the load that fills it. loadData turns its two flags into
 * a list of load rows, some with a condition, and hands the list to HomeLoad::run; the constructor
 * gives the base frame the same function as its load, plus a factory for the pinned header. The
 * slider, category list and flash deal are built at once, while the other sections are queued as
 * factories that the frame calls later. The sections read shared sources themselves, so the load
 * and the layout meet only through those.
 */
#include "features/home/screens/aster_theme_home_screen.h"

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

#include <QScrollArea>
#include <memory>

// Not a coroutine itself: it builds the rows, returns the task of HomeLoad::run and its own frame
// is gone. Whatever a row's lambda needs must therefore be captured by value, as the shared flag
// and reload are.
QCoro::Task<HomeLoadResult> AsterThemeHomeScreen::loadData(bool reload, bool firstScreenStarted)
{
    using namespace HomeLoadRows;
    // Given to the banner, category, latest and featured product rows. The page's own load passes
    // only reload, so firstScreenStarted stays false and these four take part in a refresh.
    const Condition firstBatch = unless(firstScreenStarted);
    // The profile row's login test is the one the rows after it use too.
    auto signedIn = std::make_shared<bool>(false);
    std::vector<HomeLoadRow> rows{
        allSellers(),
        cart(),
        banners(firstBatch),
        categories(reload, firstBatch),
        homeCategoryProducts(reload),
        topSellers(),
        brands(reload),
        latestProducts(reload, firstBatch),
        featuredProducts(reload, firstBatch),
        featuredDeals(),
        lProducts(reload),
        recommendedProduct(),
        findWhatYouNeed(),
        justForYou(),
        moreStores(),
        clearanceProducts(),
        notifications(reload),
        profile([signedIn] {
            *signedIn = loggedIn();
            // The flag starts false and is written here, so this condition has to run before those
            // of shopAgain and orderAgain; moved after them, a signed-in customer would be treated
            // as a guest.
            return profileMissing(*signedIn);
        }),
        shopAgain([signedIn] { return *signedIn; }),
        // Held orders are asked again only by a refresh.
        orderAgain([signedIn, reload] { return *signedIn && (reload || !reorderHeld()); }),
    };
    return HomeLoad::run(std::move(rows));
}

AsterThemeHomeScreen::AsterThemeHomeScreen(QWidget *parent)
    : HomePageFrame(
          QStringLiteral("AsterThemeHomeScreen"), [](bool reload) { return AsterThemeHomeScreen::loadData(reload); },
          [](QWidget *child, int height, QWidget *owner) { return new AsterHomeSliverDelegate(child, height, owner); },
          parent)
{
    // Sections added with addSection exist before the constructor ends and need a parent now; the
    // lambdas below create theirs when the frame calls them.
    addSection(BannerViews::mainSlider(sectionParent()));
    addGap(15);
    addSection(CategoryViews::homeCategoryList(sectionParent()));
    addGap(15);
    addSection(DealViews::homeFlashDeal(DealViews::HomeLook::aster, sectionParent()));
    addLaterSection([this] { return HomeSections::findWhatYouNeed(this); });
    addLaterSection([] { return HomeSections::orderAgain(); });
    addGap(15);
    // With a single vendor the stores section is not queued at all, so it cannot appear later
    // without building the page again.
    if (!singleVendor()) {
        ShopViews::TopSellersParams stores;
        stores.titleKey = "top_stores";
        stores.tabletHeight = 180;
        stores.placeholder = true;
        // Captured by value because stores goes out of scope before the factory runs.
        addLaterSection([stores] { return ShopViews::homeTopSellers(stores); });
    }
    addLaterSection([] { return DealViews::homeFeaturedDeals(); });
    addLaterSection([] { return ClearanceSaleViews::homeList(); });
    addGap(15);
    addLaterSection([] { return BannerViews::footerSlider(); });
    addGap(15);
    addLaterSection([] { return new FeaturedProductWidget; });
    addGap(15);
    addLaterSection([] {
        return new HomeSingleBanner(QStringLiteral("homeTopSideBanner"),
                                    HomeBannerSlot::topSide,
                                    {.heightFactor = 1.2, .sideInset = 40, .spaceBelow = 15});
    });
    addLaterSection([] { return ProductViews::recommendedProduct(true); });
    addGap(15);
    addLaterSection([] { return ProductViews::latestProductList(); });
    addGap(15);
    addLaterSection([] { return HomeSections::firstFooterBanner(0.5, 15); });
    addLaterSection([] { return HomeSections::justForYou(); });
    addGap(15);
    addLaterSection([] { return ShopViews::homeMoreStores("more_store"); });
    addLaterSection([] { return ProductViews::homeCategoryProducts(true); });
    addGap(15);
    addLaterSection([] {
        return new HomeSingleBanner(QStringLiteral("homeMainSectionBanner"),
                                    HomeBannerSlot::mainSection,
                                    {.heightFactor = 0.25});
    });
    addLaterSection([] { return new HomeProductTypeHeader(true); });
    addLaterSection([this] { return ProductViews::productList(false, ProductType::newArrival, scrollArea()); });
    addGap(15);
}

#include "moc_aster_theme_home_screen.cpp"
