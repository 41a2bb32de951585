#pragma once
#include <QString>
#include <QtGlobal>

namespace ShopRoutes {
inline const QString topSellerProduct = QStringLiteral("TopSellerProductScreen");
}

// One shop's page, opened with what the seller list already knows of the shop so the
// header draws before the shop's own details arrive.
struct TopSellerProductArgs
{
    qint64 sellerId = 0;
    bool temporaryClose = false;
    bool vacationStatus = false;
    QString vacationEndDate;
    QString vacationStartDate;
    QString name;
    QString banner;
    QString image;
    bool fromMore = false;
};
