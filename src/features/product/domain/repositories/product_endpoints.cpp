/*
 * Builds the request paths and the clearance search body as plain values; nothing here sends a
 * request or keeps state. Ids that arrive as free text are either percent-encoded into one path
 * segment or parsed to an integer first. pageText and sellerId are gates: the caller tests their
 * optional and joins the value to a path only when there is one.
 */
#include "features/product/domain/repositories/product_endpoints.h"
#include "helper/json_full.h"

#include <QUrl>

namespace ProductEndpoints {

namespace {

// Reaches pathSegment, which is defined at the end, through its declaration in the header.
QString segment(const QString &text) { return ProductEndpoints::pathSegment(text); }

} // namespace

// Featured and latest go through their own prefix functions, so a tab and the separate list of the
// same kind yield identical text and thus the same cache row.
QString tabPrefix(ProductType type)
{
    switch (type) {
    case ProductType::bestSelling:
        return QStringLiteral("/api/v1/products/best-sellings?guest_id=1&limit=10&offset=");
    case ProductType::topProduct:
        return QStringLiteral("/api/v1/products/top-rated?guest_id=1&limit=10&&offset=");
    case ProductType::discountedProduct:
        return QStringLiteral("/api/v1/products/discounted-product?guest_id=1&limit=10&&offset=");
    case ProductType::featuredProduct:
        return featuredPrefix();
    case ProductType::latestProduct:
        return latestPrefix();
    // Both leave the switch for the new-arrival prefix below. With no default case, a compiler can
    // point out an enumerator that is added without a branch.
    case ProductType::newArrival:
    case ProductType::justForYou:
        break;
    }
    return QStringLiteral("/api/v1/products/new-arrival?guest_id=1&limit=10&&offset=");
}

QString featuredPrefix() { return QStringLiteral("/api/v1/products/featured?guest_id=1&limit=10&&offset="); }
QString latestPrefix() { return QStringLiteral("/api/v1/products/latest?guest_id=1&limit=10&&offset="); }
QString clearancePrefix() { return QStringLiteral("/api/v1/products/clearance-sale?guest_id=1&limit=10&offset="); }
QString mostSearchingKey() { return QStringLiteral("/api/v1/products/most-searching?guest_id=1"); }

QString mostSearching(int page)
{
    // Page 3 gives the key followed by "&limit=10&offset=3"; the key holds no page, so it is the
    // same text for every page.
    return mostSearchingKey() + QStringLiteral("&limit=10&offset=") + QString::number(page);
}

QString homeCategories() { return QStringLiteral("/api/v1/products/home-categories?guest_id=1"); }
QString dealOfTheDay() { return QStringLiteral("/api/v1/dealsoftheday/deal-of-the-day"); }
std::optional<qint64> sellerId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // "12" gives 12 and "12a" gives none, because ok is then false. Only the parse is tested: zero
    // and negative integers are returned too.
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QString sellerProducts(qint64 sellerId) { return QStringLiteral("/api/v1/seller/%1/products").arg(sellerId); }

QString justForYou() { return QStringLiteral("/api/v1/products/just-for-you?guest_id=1"); }
QString findWhatYouNeed() { return QStringLiteral("/api/v1/categories/find-what-you-need"); }
QString mostDemanded() { return QStringLiteral("/api/v1/products/most-demanded-product?guest_id=1"); }
QString filter() { return QStringLiteral("/api/v1/products/filter"); }

QString brandOrCategoryProducts(bool isBrand, const QString &id)
{
    // The id is encoded before the query is joined: "5?x" becomes "5%3Fx", so the query starts
    // only at the "?" added here.
    return (isBrand ? QStringLiteral("/api/v1/brands/products/") : QStringLiteral("/api/v1/categories/products/"))
           + segment(id) + QStringLiteral("?guest_id=1");
}

QString relatedProducts(const QString &productId)
{
    return QStringLiteral("/api/v1/products/related-products/") + segment(productId) + QStringLiteral("?guest_id=1");
}

std::optional<QString> pageText(const QString &page)
{
    bool ok = false;
    // The number is parsed and then written anew, so " 07 " comes out as "7", while "0", "-1" and
    // "x" give none.
    const qint64 number = page.trimmed().toLongLong(&ok);
    if (!ok || number < 1)
        return std::nullopt;
    return QString::number(number);
}

Json clearanceSearchBody(int page, const ClearanceSearchQuery &query)
{
    Json body = Json::object();
    // The search text travels as Base64 of its UTF-8 bytes: "tv" is sent as "dHY=".
    body["search"] = QString::fromLatin1(query.search.toUtf8().toBase64()).toStdString();
    body["category"] = query.categoryIds.toStdString();
    body["brand"] = query.brandIds.toStdString();
    body["product_authors"] = query.authorIds.toStdString();
    body["publishing_houses"] = query.publishingIds.toStdString();
    // Sort order and price bounds are not part of what is taken from the query; their keys are
    // still present, with a JSON null.
    body["sort_by"] = nullptr;
    body["price_min"] = nullptr;
    body["price_max"] = nullptr;
    body["limit"] = "20";
    body["offset"] = page;
    body["guest_id"] = "1";
    body["product_type"] = query.productType.toStdString();
    body["offer_type"] = "clearance_sale";
    return body;
}

// The encoded bytes are pure ASCII, so reading them as Latin-1 loses nothing; other characters go
// through UTF-8, "é" becoming "%C3%A9".
QString pathSegment(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace ProductEndpoints
