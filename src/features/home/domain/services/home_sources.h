#pragma once
#include "common/models/banner_model.h"
#include "common/models/find_what_you_need_model.h"
#include "common/models/most_demanded_product_model.h"
#include "common/models/product.h"
#include "features/product/product_routes.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct OrderModel;
struct ShopAgainFromRecentStoreModel;

// The single banner places of the home layouts.
enum class HomeBannerSlot {
    sidebar,
    topSide,
    mainSection,
    promoMiddleTop,
    promoRight,
    promoMiddleBottom,
    promoLeft,
    promoBottom,
    // The first of the footer banners.
    firstFooter,
};

// What the home pages start and show of the other features (the catalogue's lists,
// banners, shops, the customer's orders ...), gathered by the home module from those
// features' controllers: the pages reach them only through this. The module fills the
// run's sources once, while the program is wired; a piece left empty (a bare widget
// test) stands for a feature that is not in the program.
struct HomeSources
{
    // One load of another feature: whether that feature is in the program, and its start.
    struct Load
    {
        std::function<bool()> present;
        std::function<QCoro::Task<void>(bool reload)> start;
    };

    // The loads the three layouts are made of (HomeLoadRows), and what their conditions
    // read of what is held already.
    struct Loads
    {
        Load categories;
        Load banners;
        Load latestProducts;
        Load featuredProducts;
        Load topSellers;
        Load allSellers;
        Load moreStores;
        Load addresses;
        Load cart;
        Load homeCategoryProducts;
        Load brands;
        Load featuredDeals;
        Load lProducts;
        Load recommendedProduct;
        Load clearanceProducts;
        Load findWhatYouNeed;
        Load justForYou;
        Load mostDemanded;
        Load mostSearching;
        Load notifications;
        Load profile;
        Load shopAgain;
        Load orderAgain;
        // The address book holds addresses.
        std::function<bool()> addressesHeld;
        // A page of notifications with at least one in it is held.
        std::function<bool()> notificationsHeld;
        // The signed-in customer's profile is held.
        std::function<bool()> profileHeld;
        // A page of delivered orders with orders in it is held.
        std::function<bool()> reorderHeld;
    };

    // The run's banners: the single places and the main carousel's list.
    struct Banners
    {
        std::function<ChangeNotifier *()> notifier;
        std::function<std::optional<BannerModel>(HomeBannerSlot slot)> slot;
        std::function<bool()> mainListHasItems;
    };

    // One tab of the home's product list: its title (a translation key) and its kind.
    struct ProductTab
    {
        QString title;
        ProductType type = ProductType::newArrival;
    };

    // The run's catalogue product lists the home sections show (null: none held), and the
    // home's product list: its title, kind, tabs and the tab chosen.
    struct Products
    {
        std::function<ChangeNotifier *()> notifier;
        std::function<const std::vector<Product> *()> featured;
        std::function<const std::vector<Product> *()> latest;
        std::function<const std::vector<Product> *()> lProducts;
        std::function<const std::vector<Product> *()> justForYou;
        std::function<const std::vector<Product> *()> mostSearching;
        std::function<const FindWhatYouNeedModel *()> findWhatYouNeed;
        std::function<const MostDemandedProductModel *()> mostDemanded;
        std::function<QString()> title;
        std::function<ProductType()> type;
        std::function<QList<ProductTab>()> tabs;
        std::function<int()> tabIndex;
        // Switches the home's list to another kind and reloads it from its first page.
        std::function<void(ProductType type, const QString &title, int index)> changeType;
    };

    // The shops the signed-in customer bought from before.
    struct ShopAgain
    {
        std::function<ChangeNotifier *()> notifier;
        std::function<const std::vector<ShopAgainFromRecentStoreModel> *()> list;
    };

    // The customer's page of delivered orders (null until it is in), and ordering one again.
    struct Orders
    {
        std::function<ChangeNotifier *()> notifier;
        std::function<const OrderModel *()> reorderPage;
        std::function<ChangeNotifier *()> reorderNotifier;
        std::function<bool(const QString &orderId)> isReordering;
        std::function<void(const QString &orderId)> reorder;
    };

    Loads loads;
    Banners banners;
    Products products;
    ShopAgain shopAgain;
    Orders orders;

    // The run's sources: empty until the home module fills them.
    static HomeSources &ofRun();

    // The notifier a piece gives, or none when the piece is empty.
    static ChangeNotifier *notifierOf(const std::function<ChangeNotifier *()> &source)
    {
        return source ? source() : nullptr;
    }
};
