#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

class RouteTable;
struct ConfigModel;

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
};

void registerShopRoutes(RouteTable &table);
