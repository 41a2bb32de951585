#include "features/home/screens/home_screens.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "features/home/screens/home_load_rows.h"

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
        addresses([reload] {
            const AddressController *book = runController<AddressController>();
            return loggedIn() && (reload || !book->addressList || book->addressList->empty());
        }),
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
    return HomeLoad::run(std::move(rows));
}
