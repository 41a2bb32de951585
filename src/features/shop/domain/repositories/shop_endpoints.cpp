/*
 * Builds the paths and query parameters of the shop's seller and product requests. Only an integer
 * id can enter a product path, and the clearance request with its query is joined from the same
 * path and query helpers that the repository sends separately.
 */
#include "features/shop/domain/repositories/shop_endpoints.h"

#include <QUrl>

namespace ShopEndpoints {

std::optional<qint64> sellerId(const QString &text)
{
    bool ok = false;
    // toLongLong reports failure through ok and then returns 0, so "12a" or an empty text gives
    // none instead of seller 0.
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QString sellerList(const QString &type)
{
    // The type is one path segment whatever it holds.
    return QStringLiteral("/api/v1/seller/list/") + QString::fromLatin1(QUrl::toPercentEncoding(type));
}

QString moreStore() { return QStringLiteral("/api/v1/seller/more"); }

QString sellerInfo() { return QStringLiteral("/api/v1/seller"); }

QString sellerProducts(qint64 sellerId)
{
    return QStringLiteral("/api/v1/seller/%1/products").arg(sellerId);
}

QueryParams sellerListQuery(int offset)
{
    return {{QStringLiteral("limit"), QString::number(sellerPageSize)}, {QStringLiteral("offset"), QString::number(offset)}};
}

QueryParams clearanceQuery(const QString &offset, const QString &offerType)
{
    return {{QStringLiteral("guest_id"), QStringLiteral("1")},
            {QStringLiteral("limit"), QString::number(clearancePageSize)},
            {QStringLiteral("offset"), offset},
            {QStringLiteral("offer_type"), offerType}};
}

QString clearanceShopProducts(qint64 sellerId, const QString &offset, const QString &offerType)
{
    return appendQuery(sellerProducts(sellerId), clearanceQuery(offset, offerType));
}

} // namespace ShopEndpoints
