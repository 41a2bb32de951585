// The sample shop's category tree and brands, from the catalogue (tests/fixtures/
// sample/catalogue.json) in the language the request asks for: the whole tree or one
// seller's part of it, and the brands paged or one seller's.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QSet>

using SampleRequests::member;

namespace {

using SampleRequests::languageOf;

// What a seller sells: the categories on its products' paths and its brands.
struct SellerRange
{
    QSet<qint64> categories;
    QSet<qint64> brands;
};

std::optional<SellerRange> sellerRange(const RecordedRequest &request)
{
    const QString text = request.queryValue(QStringLiteral("seller_id"));
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 sellerId = text.toLongLong(&ok);
    SellerRange range;
    if (!ok)
        return range;
    for (const Json &entry : SampleCatalogue::source().value("products", Json::array())) {
        const Json &meta = member(entry, "meta");
        if (meta.value("seller_id", -1) != sellerId)
            continue;
        for (const Json &id : meta.value("category_path", Json::array()))
            range.categories.insert(id.get<qint64>());
        // Digital books and gift cards have no brand ("brand_id" null).
        if (member(meta, "brand_id").is_number_integer())
            range.brands.insert(member(meta, "brand_id").get<qint64>());
    }
    return range;
}

// `list` keeping only the categories (at every level) a seller sells in.
Json narrowed(const Json &list, const QSet<qint64> &keep)
{
    Json kept = Json::array();
    for (Json category : list) {
        if (!keep.contains(category.value("id", 0)))
            continue;
        if (category.contains("childes") && category["childes"].is_array())
            category["childes"] = narrowed(category["childes"], keep);
        kept.push_back(category);
    }
    return kept;
}

FakeResponse categories(const RecordedRequest &request)
{
    Json tree = SampleCatalogue::source().value("categories", Json::array());
    if (const std::optional<SellerRange> range = sellerRange(request))
        tree = narrowed(tree, range->categories);
    return FakeResponse::json(SampleCatalogue::inLanguage(tree, languageOf(request)));
}

FakeResponse brands(const RecordedRequest &request)
{
    const Json all = SampleCatalogue::source().value("brands", Json::array());
    if (const std::optional<SellerRange> range = sellerRange(request)) {
        Json own = Json::array();
        for (const Json &brand : all)
            if (range->brands.contains(brand.value("id", 0)))
                own.push_back(brand);
        return FakeResponse::json({{"brands", SampleCatalogue::inLanguage(own, languageOf(request))}});
    }
    const int limit = SampleRequests::intQuery(request, "limit", 24);
    const int offset = SampleRequests::intQuery(request, "offset", 1);
    Json page = {{"total_size", all.size()}, {"limit", limit}, {"offset", offset}, {"brands", Json::array()}};
    for (size_t i = size_t(offset - 1) * size_t(limit); i < all.size() && i < size_t(offset) * size_t(limit); ++i)
        page["brands"].push_back(SampleCatalogue::inLanguage(all[i], languageOf(request)));
    return FakeResponse::json(page);
}

} // namespace

void registerCategories(FakeBackend &backend, SampleShop &)
{
    backend.on("GET", QStringLiteral("/api/v1/categories"), categories);
    backend.on("GET", QStringLiteral("/api/v1/brands"), brands);
}
