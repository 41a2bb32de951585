#include "features/home/screens/fashion_theme_home_screen.h"

#include "features/home/screens/home_load_rows.h"

#include <memory>

QCoro::Task<HomeLoadResult> FashionThemeHomePage::loadData(bool reload, bool firstScreenStarted)
{
    using namespace HomeLoadRows;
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
            return profileMissing(*signedIn);
        }),
        shopAgain([signedIn] { return *signedIn; }),
    };
    return HomeLoad::run(std::move(rows));
}

bool FashionHomeSliverDelegate::shouldRebuild(const SliverDelegate &oldDelegate) const
{
    return oldDelegate.child() != child();
}
