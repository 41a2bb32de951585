/*
 * Prepares the arguments a shop page opens with and ties the shop's route names to their screens.
 * inHouse() takes them from the app's config and ofListedSeller() from a seller in a given list.
 * registerShopRoutes() adds the builders, each making a new screen from the arguments passed with
 * its route.
 */
#include "features/shop/shop_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/shop/screens/all_shop_screen.h"
#include "features/shop/screens/more_store_list_view.h"
#include "features/shop/screens/shop_screen.h"
#include "core/config/config_model.h"
#include "common/models/seller.h"


TopSellerProductArgs TopSellerProductArgs::inHouse(const ConfigModel *config, bool fromMore)
{
    TopSellerProductArgs args;
    args.fromMore = fromMore;
    if (!config)
        return args;
    // Only a status of exactly 1 counts as closed: 0, 2 or a missing block all give false.
    args.temporaryClose = config->inhouse_temporary_close && config->inhouse_temporary_close->status == 1;
    if (config->inhouse_vacation_add) {
        args.vacationStatus = config->inhouse_vacation_add->status == 1;
        args.vacationEndDate = config->inhouse_vacation_add->vacation_end_date;
        args.vacationStartDate = config->inhouse_vacation_add->vacation_start_date;
    }
    args.name = config->company_name;
    if (config->company_cover_image)
        args.banner = config->company_cover_image->path;
    return args;
}

std::optional<TopSellerProductArgs> TopSellerProductArgs::ofListedSeller(const std::vector<Seller> &sellers,
                                                                         qint64 sellerId)
{
    for (const Seller &seller : sellers) {
        if (seller.id != sellerId)
            continue;
        // The first seller with the id decides. Without a shop or a shop name it gives nullopt, as
        // an unknown id does, so a returned value has a name.
        if (!seller.shop || !seller.shop->name)
            return std::nullopt;
        const Shop &shop = *seller.shop;
        TopSellerProductArgs args;
        args.sellerId = sellerId;
        args.temporaryClose = shop.temporaryClose.value_or(false);
        args.vacationStatus = shop.vacationStatus.value_or(false);
        args.vacationEndDate = shop.vacationEndDate.value_or(QString());
        args.vacationStartDate = shop.vacationStartDate.value_or(QString());
        args.name = *shop.name;
        // A missing image becomes an empty string here, whereas inHouse() leaves the banner as it
        // was.
        args.banner = shop.bannerFullUrl ? shop.bannerFullUrl->pathOrEmpty() : QString();
        args.image = shop.imageFullUrl ? shop.imageFullUrl->pathOrEmpty() : QString();
        args.fromMore = false;
        return args;
    }
    return std::nullopt;
}

// The argument type given to add() has to match what callers push under that route.
void registerShopRoutes(RouteTable &table)
{
    table.add<TopSellerProductArgs>(ShopRoutes::topSellerProduct,
                                    [](const TopSellerProductArgs &args) { return new TopSellerProductScreen(args); });
    table.add<AllTopSellerArgs>(ShopRoutes::allTopSeller,
                                [](const AllTopSellerArgs &args) { return new AllTopSellerScreen(args); });
    table.add<MoreStoreListArgs>(ShopRoutes::moreStoreList,
                                 [](const MoreStoreListArgs &args) { return new MoreStoreViewListView(args); });
}
