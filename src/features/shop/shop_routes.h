#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

class RouteTable;
struct ConfigModel;

namespace ShopRoutes {
inline const QString topSellerProduct = QStringLiteral("TopSellerProductScreen");
}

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
