#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/widgets/product_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/screens/shop_screen.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/shop_info_widget.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/widgets/filter_suggestion_field.h"
#include "features/search_product/widgets/product_filter_dialog.h"
#include "localization/controllers/localization_controller.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// Over the dashboard, every top seller once the home has them.
QCoro::Task<bool> openAllShops(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    const std::function<bool()> loaded = [] {
        const ShopController *shop = runController<ShopController>();
        return shop && shop->sellerModel && shop->sellerModel->sellers && !shop->sellerModel->sellers->empty();
    };
    const bool ready = co_await until(loaded, 10s);
    if (!ready || !nav)
        co_return false;
    nav->pushNamed(ShopRoutes::allTopSeller, AllTopSellerArgs{QStringLiteral("top_stores")});
    co_return nav->topRouteName() == ShopRoutes::allTopSeller;
}

// A seller's shop over the dashboard, once its header, coupons and products are in.
QCoro::Task<bool> openSampleShop(Navigator *navigator, bool fromMore)
{
    QPointer<Navigator> nav(navigator);
    // The shop as a seller card of the top sellers would open it.
    // The home loads the list as well (again once the device's position comes): this
    // load may be overtaken, so the scene waits for the list itself.
    QPointer<ShopController> shops(runController<ShopController>());
    co_await shops->getTopSellerList(1, QStringLiteral("top"));
    const std::function<bool()> listed = [shops] {
        return shops && shops->sellerModel && shops->sellerModel->sellers && !shops->sellerModel->sellers->empty();
    };
    const bool haveSellers = co_await until(listed, 10s);
    if (!haveSellers || !shops)
        co_return false;
    const Seller &seller = shops->sellerModel->sellers->front();
    TopSellerProductArgs args;
    args.sellerId = seller.id.value_or(0);
    args.fromMore = fromMore;
    if (const std::optional<Shop> &shop = seller.shop) {
        args.temporaryClose = shop->temporaryClose.value_or(false);
        args.vacationStatus = shop->vacationStatus.value_or(false);
        args.vacationStartDate = shop->vacationStartDate;
        args.vacationEndDate = shop->vacationEndDate;
        args.name = shop->name;
        if (shop->bannerFullUrl)
            args.banner = shop->bannerFullUrl->path;
        if (shop->imageFullUrl)
            args.image = shop->imageFullUrl->path;
    }
    const bool opened = co_await openOverDashboard(nav, ShopRoutes::topSellerProduct, args);
    if (!opened)
        co_return false;
    // The page itself on top, its header's figures and its products drawn.
    const std::function<bool()> loaded = [nav] {
        const ShopController *shop = runController<ShopController>();
        const CouponController *coupons = runController<CouponController>();
        const SellerProductController *products = runController<SellerProductController>();
        const TopSellerProductScreen *page = topPageAs<TopSellerProductScreen>(nav);
        return shop && shop->sellerInfoModel && coupons && coupons->couponItemModel && products
               && products->sellerProductModel && products->sellerWiseFeaturedProductModel && page
               && !page->header()->lineB().isEmpty() && !page->findChildren<ProductWidget *>().isEmpty();
    };
    const bool shown = co_await until(loaded, 10s);
    co_return shown;
}

QCoro::Task<bool> openShop(Navigator *navigator) { return openSampleShop(navigator, false); }

// Dar Al-Warraq Books, the sample shop's bookshop, on its all-products tab with its filter
// sheet open, its first author ticked and a few letters typed into the author field: the
// authors whose names hold them offered under it.
QCoro::Task<bool> openBookshopFilter(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    constexpr qint64 kBookshop = 3;
    QPointer<ShopController> shops(runController<ShopController>());
    co_await shops->getTopSellerList(1, QStringLiteral("top"));
    const std::function<bool()> listed = [shops] {
        return shops && shops->sellerModel && shops->sellerModel->sellers && !shops->sellerModel->sellers->empty();
    };
    const bool haveSellers = co_await until(listed, 10s);
    if (!haveSellers || !shops || !nav)
        co_return false;
    TopSellerProductArgs args;
    args.sellerId = kBookshop;
    args.fromMore = true;
    for (const Seller &seller : *shops->sellerModel->sellers) {
        if (seller.id != kBookshop || !seller.shop)
            continue;
        args.name = seller.shop->name;
        if (seller.shop->bannerFullUrl)
            args.banner = seller.shop->bannerFullUrl->path;
        if (seller.shop->imageFullUrl)
            args.image = seller.shop->imageFullUrl->path;
    }
    if (!args.name)
        co_return false;
    const bool opened = co_await openOverDashboard(nav, ShopRoutes::topSellerProduct, args);
    if (!opened || !nav)
        co_return false;
    // The page with its products, and the shop's authors and publishing houses in.
    const std::function<bool()> loaded = [nav] {
        const SellerProductController *products = runController<SellerProductController>();
        const SearchProductController *search = runController<SearchProductController>();
        const TopSellerProductScreen *page = topPageAs<TopSellerProductScreen>(nav);
        return page && products && products->sellerProductModel && search && search->sellerAuthorList
               && !search->sellerAuthorList->empty() && search->sellerPublishingHouseList
               && !search->sellerPublishingHouseList->empty() && !page->findChildren<ProductWidget *>().isEmpty();
    };
    const bool shown = co_await until(loaded, 10s);
    TopSellerProductScreen *page = topPageAs<TopSellerProductScreen>(nav);
    if (!shown || !page)
        co_return false;
    page->openFilter();
    const std::function<bool()> sheetShows = [nav] {
        return nav && qobject_cast<ProductFilterDialog *>(nav->topOverlay()) && nav->topOverlay()->isVisible();
    };
    const bool sheet = co_await until(sheetShows, 5s);
    auto *dialog = nav ? qobject_cast<ProductFilterDialog *>(nav->topOverlay()) : nullptr;
    if (!sheet || !dialog)
        co_return false;
    // One author ticked already (the reset link shows), then letters typed as the
    // shopper types them, which several authors' names hold.
    if (SearchProductController *search = runController<SearchProductController>())
        search->checkedToggleAuthors(0, true);
    const LocalizationController *localization = runController<LocalizationController>();
    const bool arabic = localization && localization->locale().languageCode == QLatin1String("ar");
    QLineEdit *field = dialog->authorSearch()->field();
    field->setFocus(Qt::OtherFocusReason);
    for (const QChar letter : arabic ? QStringLiteral("ال") : QStringLiteral("al")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(field, &press);
    }
    QPointer<FilterSuggestionField> search(dialog->authorSearch());
    const std::function<bool()> offered = [search] { return search && search->isDropDownShown(); };
    const bool suggested = co_await until(offered, 5s);
    co_return suggested;
}

QCoro::Task<bool> openShopProducts(Navigator *navigator) { return openSampleShop(navigator, true); }

} // namespace

QList<Scene> shopScenes()
{
    return {
        // Every top seller's shop card, with the menu of seller types.
        overDashboard("sellers", {&openAllShops}),
        // The first top seller's shop, as its seller card would open it.
        overDashboard("shop", {&openShop}),
        // The same shop on its all-products tab.
        overDashboard("shop-products", {&openShopProducts}),
        // The bookshop's filter sheet, letters typed into its author field.
        overDashboard("shop-filter-authors", {&openBookshopFilter}),
    };
}
