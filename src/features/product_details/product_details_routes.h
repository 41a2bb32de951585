#pragma once
#include <QString>
#include <QtGlobal>

class RouteTable;

namespace ProductDetailsRoutes {
inline const QString productDetails = QStringLiteral("ProductDetails");
}

// One product's page: the product by id, its slug for the page's link, and whether a
// notification opened it.
struct ProductDetailsArgs
{
    qint64 productId = 0;
    QString slug;
    bool isFromNotification = false;
};

void registerProductDetailsRoutes(RouteTable &table);
