#pragma once
#include "data/datasource/remote/dio/http_response.h"

#include <QString>
#include <optional>

// The shop's request paths, built in one place: the repository sends them and the
// controller keys its cache rows by them, so a row's key is the request as sent.
namespace ShopEndpoints {

inline constexpr int sellerPageSize = 50;
inline constexpr int clearancePageSize = 10;
inline const QString clearanceSale = QStringLiteral("clearance_sale");

// A seller id as the path carries it: an integer, or none for any other text.
std::optional<qint64> sellerId(const QString &text);

// "/api/v1/seller/list/<type>": one cache row for every page of a type.
QString sellerList(const QString &type);
QString moreStore();
QString sellerInfo();
// "/api/v1/seller/<id>/products".
QString sellerProducts(qint64 sellerId);

QueryParams sellerListQuery(int offset);
QueryParams clearanceQuery(const QString &offset, const QString &offerType);
// The clearance list's request with its query, as sent (and its cache key).
QString clearanceShopProducts(qint64 sellerId, const QString &offset, const QString &offerType);

} // namespace ShopEndpoints
