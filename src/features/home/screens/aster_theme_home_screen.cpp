#include "features/home/screens/aster_theme_home_screen.h"

#include "features/home/screens/home_load_rows.h"

#include <memory>

QCoro::Task<HomeLoadResult> AsterThemeHomeScreen::loadData(bool reload, bool firstScreenStarted)
{
    using namespace HomeLoadRows;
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
            return profileMissing(*signedIn);
        }),
        shopAgain([signedIn] { return *signedIn; }),
        // The order-again list joins here with the orders.
    };
    return HomeLoad::run(std::move(rows));
}
