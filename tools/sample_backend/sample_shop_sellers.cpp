// The sample shop's sellers: the seller lists, the more-stores strip, a shop's header
// and a shop's products (its clearance list and search), made from the catalogue's
// sellers (tests/fixtures/sample/catalogue.json) in the language the request asks for.
// Vacations are set around today when served, so the shops on vacation stay on it.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDate>
#include <QUrlQuery>

#include <algorithm>
#include <utility>

using SampleRequests::member;

namespace {

using SampleRequests::intQuery;
using SampleRequests::languageOf;

std::string dayFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate).toStdString();
}

// A catalogue seller entry as the backend sends it today, in `language`.
Json sellerToday(const Json &entry, const QString &language)
{
    Json seller = SampleCatalogue::inLanguage(member(entry, "seller"), language);
    // Entries without a vacation (the in-house shop among them) have no such key.
    const Json meta = entry.value("meta", Json::object());
    const Json days = meta.is_object() ? meta.value("vacation_days", Json()) : Json();
    if (days.is_array() && days.size() == 2 && days[0].is_number_integer() && days[1].is_number_integer()) {
        seller["shop"]["vacation_start_date"] = dayFromToday(days[0].get<int>());
        seller["shop"]["vacation_end_date"] = dayFromToday(days[1].get<int>());
    }
    return seller;
}

const Json &catalogueSellers()
{
    static const Json sellers = SampleCatalogue::source().value("sellers", Json::array());
    return sellers;
}

// The marketplace's own shop as the seller lists carry it: seller id 0 with its shop's
// own fields, its pictures the configuration's.
const Json &inhouseEntry()
{
    static const Json entry = [] {
        const Json &inhouse = member(SampleCatalogue::source(), "inhouse");
        const Json &meta = member(inhouse, "meta");
        Json seller = {{"id", 0},
                       {"f_name", "Qorvel"},
                       {"l_name", ""},
                       {"status", "approved"},
                       {"pos_status", 1},
                       {"minimum_order_amount", 0},
                       {"free_delivery_status", 0},
                       {"free_delivery_over_amount", 0},
                       {"product_count", meta.value("total_product", 0)},
                       {"rating_count", meta.value("total_review", 0)},
                       {"average_rating", meta.value("avg_rating", 0.0)},
                       {"orders_count", meta.value("total_order", 0)},
                       {"shop", member(inhouse, "shop")}};
        return Json{{"id", 0}, {"meta", Json::object()}, {"seller", seller}};
    }();
    return entry;
}

// Where the in-house shop stands in a list: third among the top sellers, first of all.
constexpr size_t kInhouseTopPosition = 2;

// The catalogue's sellers in a list's order: by rank for "top" and "new", by id for "all".
std::vector<Json> sellersOfList(const std::string &type)
{
    std::vector<Json> entries;
    for (const Json &entry : catalogueSellers()) {
        const Json &lists = member(member(entry, "meta"), "lists");
        if (std::find(lists.begin(), lists.end(), Json(type)) != lists.end())
            entries.push_back(entry);
    }
    const std::string rank = type + "_rank";
    if (type == "top" || type == "new") {
        std::stable_sort(entries.begin(), entries.end(), [&rank](const Json &a, const Json &b) {
            return member(a, "meta").value(rank, 0) < member(b, "meta").value(rank, 0);
        });
    }
    if (type == "top")
        entries.insert(entries.begin() + std::ptrdiff_t(std::min(kInhouseTopPosition, entries.size())), inhouseEntry());
    else if (type == "all")
        entries.insert(entries.begin(), inhouseEntry());
    return entries;
}

const Json *sellerEntry(qint64 id)
{
    for (const Json &entry : catalogueSellers()) {
        if (entry.value("id", -1) == id)
            return &entry;
    }
    return nullptr;
}

FakeResponse sellerList(const RecordedRequest &request)
{
    const std::string type = request.path.section(QLatin1Char('/'), -1).toStdString();
    const std::vector<Json> entries = sellersOfList(type);
    const int limit = intQuery(request, "limit", 50);
    const int offset = intQuery(request, "offset", 1);
    Json page = {{"total_size", entries.size()}, {"limit", limit}, {"offset", offset}, {"sellers", Json::array()}};
    for (size_t i = size_t(offset - 1) * size_t(limit); i < entries.size() && i < size_t(offset) * size_t(limit); ++i)
        page["sellers"].push_back(sellerToday(entries[i], languageOf(request)));
    return FakeResponse::json(page);
}

// One store of the more-stores strip: the shop's own keys, its counts and its seller.
Json moreStore(const Json &entry, const QString &language)
{
    Json seller = sellerToday(entry, language);
    Json store = seller["shop"];
    const Json &meta = member(entry, "meta");
    store["products_count"] = seller.value("product_count", 0);
    store["orders_count"] = seller.value("orders_count", 0);
    store["coupon_list"] = Json::array();
    store["average_rating"] = meta.value("avg_rating", 0.0);
    store["review_count"] = meta.value("total_review", 0);
    store["total_rating"] = meta.value("total_review", 0);
    store["positive_review"] = meta.value("total_review", 0) > 0 ? 90 : 0;
    store["is_vacation_mode_now"] = meta.value("state", std::string()) == "vacation" ? 1 : 0;
    store["bottom_banner_full_url"] = {{"key", nullptr}, {"path", nullptr}, {"status", 404}};
    store["offer_banner_full_url"] = {{"key", nullptr}, {"path", nullptr}, {"status", 404}};
    store["storage"] = Json::array();
    Json storeSeller = seller;
    storeSeller.erase("shop");
    for (const char *key : {"product_count", "rating_count", "average_rating", "total_rating", "storage"})
        storeSeller.erase(key);
    store["seller"] = storeSeller;
    return store;
}

FakeResponse moreStores(const RecordedRequest &request)
{
    std::vector<Json> entries;
    for (const Json &entry : catalogueSellers()) {
        if (member(member(entry, "meta"), "more_store_rank").is_number_integer())
            entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Json &a, const Json &b) {
        return member(a, "meta").value("more_store_rank", 0) < member(b, "meta").value("more_store_rank", 0);
    });
    Json list = Json::array();
    for (const Json &entry : entries)
        list.push_back(moreStore(entry, languageOf(request)));
    return FakeResponse::json(list);
}

// A shop's header; seller id 0 is the in-house shop, which has no seller record.
FakeResponse sellerInfo(const RecordedRequest &request)
{
    bool ok = false;
    const qint64 id = request.queryValue(QStringLiteral("seller_id")).toLongLong(&ok);
    const QString language = languageOf(request);
    const Json &inhouse = member(SampleCatalogue::source(), "inhouse");
    if (ok && id == 0) {
        const Json &meta = member(inhouse, "meta");
        return FakeResponse::json({{"avg_rating", meta.value("avg_rating", 0.0)},
                                   {"total_review", meta.value("total_review", 0)},
                                   {"total_order", meta.value("total_order", 0)},
                                   {"total_product", meta.value("total_product", 0)},
                                   {"minimum_order_amount", 0}});
    }
    const Json *entry = ok ? sellerEntry(id) : nullptr;
    if (!entry)
        return FakeResponse::json({{"message", "Seller not found"}}, 404);
    const Json seller = sellerToday(*entry, language);
    Json header = Json::object();
    header["seller"] = {{"id", member(seller, "id")},
                        {"f_name", member(seller, "f_name")},
                        {"l_name", member(seller, "l_name")},
                        {"phone", member(seller, "phone")},
                        {"image", member(seller, "image")},
                        {"shop", member(seller, "shop")}};
    const Json &meta = member(*entry, "meta");
    header["avg_rating"] = meta.value("avg_rating", 0.0);
    header["total_review"] = meta.value("total_review", 0);
    header["total_order"] = seller.value("orders_count", 0);
    header["total_product"] = seller.value("product_count", 0);
    header["minimum_order_amount"] = seller.value("minimum_order_amount", Json(0));
    return FakeResponse::json(header);
}

// A shop's products: all of them, its clearance sale ("offer_type=clearance_sale"), or
// those the search and filters keep (a product may be left out by "product_id"); and
// the shop's featured, best-selling and recommended lists.
FakeResponse sellerProducts(const RecordedRequest &request)
{
    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool ok = false;
    const qint64 sellerId = segments.value(3).toLongLong(&ok); // api v1 seller <id> <list>
    const QString list = segments.value(4);
    const bool featured = list == QLatin1String("seller-featured-product");
    const bool bestSelling = list == QLatin1String("seller-best-selling-products");
    const bool recommended = list == QLatin1String("seller-recommended-products");
    if (!ok || segments.size() != 5 || (list != QLatin1String("products") && !featured && !bestSelling && !recommended))
        return FakeResponse::json({{"message", "Not found"}}, 404);
    SampleRequests::ProductFilter filter;
    filter.sellerId = sellerId;
    filter.clearanceOnly = request.queryValue(QStringLiteral("offer_type")) == QLatin1String("clearance_sale");
    filter.search = request.queryValue(QStringLiteral("search"));
    filter.categories = SampleRequests::idsOf(request.queryValue(QStringLiteral("category")));
    filter.brands = SampleRequests::idsOf(request.queryValue(QStringLiteral("brand_ids")));
    filter.authors = SampleRequests::idsOf(request.queryValue(QStringLiteral("product_authors")));
    filter.publishers = SampleRequests::idsOf(request.queryValue(QStringLiteral("publishing_houses")));
    filter.productType = request.queryValue(QStringLiteral("product_type"));
    filter.excludedId = request.queryValue(QStringLiteral("product_id")).toLongLong(&ok);
    if (!ok)
        filter.excludedId = -1;
    const QString language = languageOf(request);
    static const Json products = SampleCatalogue::source().value("products", Json::array());
    std::vector<std::pair<const Json *, Json>> kept;
    for (const Json &entry : products) {
        if (featured && !member(entry, "meta").value("featured", false))
            continue;
        Json product = SampleCatalogue::inLanguage(member(entry, "list"), language);
        if (filter.keeps(entry, product))
            kept.emplace_back(&entry, std::move(product));
    }
    if (bestSelling || recommended) {
        // Best sellers by orders; recommended: the most searched.
        const char *key = bestSelling ? "order_count" : "search_count";
        std::stable_sort(kept.begin(), kept.end(), [key](const auto &a, const auto &b) {
            return member(*a.first, "meta").value(key, 0) > member(*b.first, "meta").value(key, 0);
        });
    }
    std::vector<Json> matches;
    for (auto &entry : kept)
        matches.push_back(std::move(entry.second));
    return FakeResponse::json(
        SampleRequests::productPage(matches, intQuery(request, "limit", 10), intQuery(request, "offset", 1)));
}

} // namespace

void registerShopSellers(FakeBackend &backend, SampleShop &)
{
    // Later handlers win: the catch-all of a seller's paths first.
    backend.on("GET", QStringLiteral("/api/v1/seller/*"), sellerProducts);
    backend.on("GET", QStringLiteral("/api/v1/seller"), sellerInfo);
    backend.on("GET", QStringLiteral("/api/v1/seller/more"), moreStores);
    backend.on("GET", QStringLiteral("/api/v1/seller/list/*"), sellerList);
}
