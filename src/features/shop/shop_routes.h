#pragma once
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class QWidget;
class RouteTable;
struct Product;
struct SellerInfoModel;
struct ConfigModel;
struct Seller;

namespace ShopRoutes {
inline const QString topSellerProduct = QStringLiteral("TopSellerProductScreen");
inline const QString allTopSeller = QStringLiteral("AllTopSellerScreen");
inline const QString moreStoreList = QStringLiteral("MoreStoreViewListView");
} // namespace ShopRoutes

// The all-shops page. The title key its opener names ("top_stores", "top_fashion_house")
// is kept, while the bar shows the title of the seller type on show.
struct AllTopSellerArgs
{
    QString title = QStringLiteral("top_stores");
};

// Every more store on a page; no title: "other_store".
struct MoreStoreListArgs
{
    std::optional<QString> title;
};

// One shop's page: seller 0 is the in-house shop. An absent value had no source.
struct TopSellerProductArgs
{
    qint64 sellerId = 0;
    bool temporaryClose = false;
    bool vacationStatus = false;
    std::optional<QString> vacationEndDate;
    std::optional<QString> vacationStartDate;
    std::optional<QString> name;
    std::optional<QString> banner;
    std::optional<QString> image;
    bool fromMore = false;

    // The in-house shop as the configuration describes it (no logo).
    static TopSellerProductArgs inHouse(const ConfigModel *config, bool fromMore);
    // The page of the seller `sellerId` of `sellers`, as a banner of that shop opens it;
    // none when the list lacks the seller or its shop has no name.
    static std::optional<TopSellerProductArgs> ofListedSeller(const std::vector<Seller> &sellers, qint64 sellerId);
};

void registerShopRoutes(RouteTable &table);

// What other features read of the run's shops and ask of them, done by the shop
// feature. Without shops in the run: no record, nothing loaded.
namespace ShopFeature {
// The run's shops; it tells every change of what they hold.
ChangeNotifier *run();
// The seller record asked for last (its figures and shop); none before one is in.
const SellerInfoModel *sellerInfo();
QCoro::Task<void> loadSellerInfo(QString sellerId);
} // namespace ShopFeature

// The shop views other pages show (the home layouts' shop sections, a product page's
// grids), made by the shop feature.
namespace ShopViews {
// The top sellers under a title whose link opens every shop.
struct TopSellersParams
{
    const char *titleKey = "top_seller";
    // The all-shops page's title key.
    QString allTitleKey = QStringLiteral("top_stores");
    // The strip's height on tablets.
    int tabletHeight = 170;
    // The top-store placeholder until the page is there (otherwise nothing).
    bool placeholder = false;
    int spaceBelow = 15;
};
QWidget *homeTopSellers(const TopSellersParams &params, QWidget *parent = nullptr);
// The more stores under `titleKey` ("more_store", the Fashion home's "other_store").
QWidget *homeMoreStores(const char *titleKey, QWidget *parent = nullptr);
// A grid of products in the shop's look (a ShopMoreProductViewList): the loading cards
// while `products` is none, the empty state without products.
QWidget *productGrid(const std::optional<std::vector<Product>> &products, QWidget *parent = nullptr);
} // namespace ShopViews
