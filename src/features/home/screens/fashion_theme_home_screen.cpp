/*
 * Builds a second layout of the home page, with its load and its pinned header's rebuild rule.
 * loadData lists the load rows and passes them to HomeLoad::run, and the constructor hands that
 * function to the base frame for later loads. The slider, category list and flash deal are created
 * straight away; the remaining sections are queued as factories in the order they are to follow.
 * Banners between the sections differ only in slot and measurements, and each looks up its own
 * content.
 */
#include "features/home/screens/fashion_theme_home_screen.h"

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

// The lambdas outlive this call, since the task they go into is returned to the caller. That is
// why the login flag sits in a shared_ptr copied into both of them and not in a local variable.
QCoro::Task<HomeLoadResult> FashionThemeHomePage::loadData(bool reload, bool firstScreenStarted)
{
    using namespace HomeLoadRows;
    // Goes to four rows: banners, categories, latest products and featured products. The start-up
    // call can leave them out by passing true; a refresh keeps the default false and loads them.
    const Condition firstBatch = unless(firstScreenStarted);
    // The profile row's login test is the one the shop-again row uses too.
    auto signedIn = std::make_shared<bool>(false);
    std::vector<HomeLoadRow> rows{
        allSellers(),
        banners(firstBatch),
        categories(reload, firstBatch),
        latestProducts(reload, firstBatch),
        featuredProducts(reload, firstBatch),
        cart(),
        homeCategoryProducts(reload),
        topSellers(),
        brands(reload),
        featuredDeals(),
        lProducts(reload),
        recommendedProduct(),
        mostDemanded(),
        mostSearching(),
        clearanceProducts(),
        moreStores(),
        notifications(reload),
        profile([signedIn] {
            *signedIn = loggedIn();
            // Stores the login test before using it. The shopAgain row reads the stored value, so
            // it must stay behind this row; ahead of it, it would see the initial false.
            return profileMissing(*signedIn);
        }),
        shopAgain([signedIn] { return *signedIn; }),
    };
    return HomeLoad::run(std::move(rows));
}

// Compares the child pointers only, so a delegate with the same child and another height does not
// cause a rebuild. If the header's height ever becomes variable, it has to be compared here too.
bool FashionHomeSliverDelegate::shouldRebuild(const SliverDelegate &oldDelegate) const
{
    return oldDelegate.child() != child();
}

namespace {

// Has no parent argument: the banner is created without one and handed to the frame by the
// factory's return value.
HomeSingleBanner *promoBanner(const char *name, HomeBannerSlot slot, HomeSingleBanner::Params params)
{
    return new HomeSingleBanner(QString::fromLatin1(name), slot, params);
}

} // namespace

FashionThemeHomePage::FashionThemeHomePage(QWidget *parent)
    : HomePageFrame(
          QStringLiteral("FashionThemeHomePage"), [](bool reload) { return FashionThemeHomePage::loadData(reload); },
          [](QWidget *child, int height, QWidget *owner) { return new FashionHomeSliverDelegate(child, height, owner); },
          parent)
{
    // These first sections are made with sectionParent() during construction, unlike the queued
    // ones below.
    addSection(BannerViews::fashionSlider(sectionParent()));
    addGap(15);
    addSection(CategoryViews::homeCategoryList(sectionParent()));
    addGap(10);
    addSection(DealViews::homeFlashDeal(DealViews::HomeLook::fashion, sectionParent()));
    addLaterSection([] { return DealViews::homeFeaturedDeals(); });
    addGap(15);
    addLaterSection([] { return ClearanceSaleViews::homeList(); });
    addGap(15);
    addLaterSection([] {
        // The 1.0 matters: 1 / 3 would be integer division and give 0, which HomeSingleBanner
        // takes as no height of its own to set.
        return promoBanner("homePromoBannerMiddleTop", HomeBannerSlot::promoMiddleTop,
                           {.heightFactor = 1.0 / 3, .spaceBelow = 15});
    });
    addLaterSection([] { return new FeaturedProductWidget; });
    addGap(15);
    // A single-vendor shop has no sellers to rank, so the factory is never queued for it.
    if (!singleVendor()) {
        ShopViews::TopSellersParams houses;
        houses.titleKey = "top_fashion_house";
        houses.allTitleKey = QStringLiteral("top_fashion_house");
        houses.spaceBelow = 0;
        addLaterSection([houses] { return ShopViews::homeTopSellers(houses); });
    }
    addLaterSection([] {
        return promoBanner("homePromoBannerLeft", HomeBannerSlot::promoLeft,
                           {.heightFactor = 0.9, .spaceAbove = 15, .spaceBelow = 15});
    });
    addLaterSection([] { return ProductViews::recommendedProduct(true); });
    addGap(16);
    addLaterSection([] { return ProductViews::latestProductList(); });
    addGap(15);
    addLaterSection([] {
        return promoBanner("homePromoBannerMiddleBottom", HomeBannerSlot::promoMiddleBottom,
                           {.heightFactor = 1.0 / 3, .spaceBelow = 25});
    });
    addLaterSection([] { return HomeSections::mostSearched(); });
    addLaterSection([] { return HomeSections::mostDemanded(); });
    addLaterSection([] { return HomeSections::shopAgain(); });
    addLaterSection([] {
        return promoBanner("homePromoBannerRight", HomeBannerSlot::promoRight,
                           {.heightFactor = 1.5, .sideInset = 40, .spaceBelow = 16});
    });
    addLaterSection([] {
        return promoBanner("homePromoBannerBottom", HomeBannerSlot::promoBottom,
                           {.heightFactor = 0.1, .spaceBelow = 16, .squareCorners = true});
    });
    addLaterSection([] { return ShopViews::homeMoreStores("other_store"); });
    // scrollArea() is asked for when the factory runs, not here, and the product list inside the
    // block receives it.
    addLaterSection([this] { return HomeSections::allProducts(scrollArea()); });
}

#include "moc_fashion_theme_home_screen.cpp"
