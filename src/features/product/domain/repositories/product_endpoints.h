#pragma once
#include "features/product/enums/product_type.h"
#include "common/models/clearance_search_query.h"
#include "helper/json_document.h"

#include <QString>
#include <optional>

// The catalogue's list requests, built in one place: the repository sends them and the
// controller keys its cache rows by them. The paged lists' prefixes are sent exactly as
// written (three of them carry "&&" before "offset=") with the page appended, and the
// prefix without the page is the list's cache row.
namespace ProductEndpoints {

inline constexpr int pageSize = 10;

// The home tab list of a type ("best-sellings" has a single "&" before "offset=").
QString tabPrefix(ProductType type);
QString featuredPrefix();
QString latestPrefix();
QString clearancePrefix();
// The most-searched list's row; its request adds "&limit=10&offset=" and the page.
QString mostSearchingKey();
QString mostSearching(int page);
QString homeCategories();
QString dealOfTheDay();
QString justForYou();
QString findWhatYouNeed();
QString mostDemanded();
// A seller id as the path carries it: an integer, or none for any other text.
std::optional<qint64> sellerId(const QString &text);
// "/api/v1/seller/<id>/products": one shop's products (its clearance list too, with
// its own query).
QString sellerProducts(qint64 sellerId);
QString filter();

// "/api/v1/brands/products/<id>?guest_id=1" or "/api/v1/categories/products/<id>?guest_id=1";
// the id is one path segment whatever it holds.
QString brandOrCategoryProducts(bool isBrand, const QString &id);
QString relatedProducts(const QString &productId);

// Any text as one path segment: "a b/c" is "a%20b%2Fc".
QString pathSegment(const QString &text);

// A page number as the paged prefixes carry it: the decimal text of a positive integer;
// none for any other text, which never becomes part of a request.
std::optional<QString> pageText(const QString &page);

// The clearance search's body, its keys in the order the backend reads them.
Json clearanceSearchBody(int page, const ClearanceSearchQuery &query);

} // namespace ProductEndpoints
