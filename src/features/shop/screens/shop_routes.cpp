#include "features/shop/shop_routes.h"

#include "common/basewidget/placeholder_screens.h"
#include "common/basewidget/start_routes.h"
#include "features/shop/screens/all_shop_screen.h"
#include "features/shop/screens/more_store_list_view.h"
#include "features/splash/domain/models/config_model.h"

#include <QVariant>
#include <QWidget>

TopSellerProductArgs TopSellerProductArgs::inHouse(const ConfigModel *config, bool fromMore)
{
    TopSellerProductArgs args;
    args.fromMore = fromMore;
    if (!config)
        return args;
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

namespace {

QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

void registerShopRoutes(RouteTable &table)
{
    // The shop page is still its placeholder; it carries what it was opened with, so
    // the roads to it can be followed (and checked) before it exists.
    table.add<TopSellerProductArgs>(ShopRoutes::topSellerProduct, [](const TopSellerProductArgs &args) {
        QWidget *page = PlaceholderScreens::create(ShopRoutes::topSellerProduct);
        page->setProperty("sellerId", args.sellerId);
        page->setProperty("temporaryClose", args.temporaryClose);
        page->setProperty("vacationStatus", args.vacationStatus);
        page->setProperty("vacationEndDate", optionalText(args.vacationEndDate));
        page->setProperty("vacationStartDate", optionalText(args.vacationStartDate));
        page->setProperty("name", optionalText(args.name));
        page->setProperty("banner", optionalText(args.banner));
        page->setProperty("image", optionalText(args.image));
        page->setProperty("fromMore", args.fromMore);
        return page;
    });
    table.add<AllTopSellerArgs>(ShopRoutes::allTopSeller,
                                [](const AllTopSellerArgs &args) { return new AllTopSellerScreen(args); });
    table.add<MoreStoreListArgs>(ShopRoutes::moreStoreList,
                                 [](const MoreStoreListArgs &args) { return new MoreStoreViewListView(args); });
}
