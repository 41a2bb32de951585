// The product page's answers, made from the catalogue (tests/fixtures/sample/
// catalogue.json) in the language the request asks for: a product's details by slug,
// its order and wishlist counts, and its share link.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QUrl>

using SampleRequests::member;

namespace {

using Json = nlohmann::ordered_json;

// Scans the catalogue's products in their order and gives the first match, or null when none fits,
// so each caller tests the pointer before reading through it.
const Json *productBy(const std::function<bool(const Json &entry)> &matches)
{
    // Static, so the pointers handed out below stay valid after the call; with a plain local copy
    // they would dangle. The copy is taken on the first call and kept for the run.
    static const Json products = SampleCatalogue::source().value("products", Json::array());
    for (const Json &entry : products)
        if (matches(entry))
            return &entry;
    return nullptr;
}

// The path's last segment, decoded (a slug travels as one encoded segment).
QString lastSegment(const RecordedRequest &request)
{
    // Cut first, decoded second: a slash encoded inside the segment is no separator yet, so
    // "a%2Fb" comes out whole as "a/b".
    return QUrl::fromPercentEncoding(request.path.section(QLatin1Char('/'), -1).toUtf8());
}

FakeResponse notFound() { return FakeResponse::json({{"message", "Product not found"}}, 404); }

} // namespace

void registerProductDetails(FakeBackend &backend, SampleShop &)
{
    backend.on("GET", QStringLiteral("/api/v1/products/details/*"), [](const RecordedRequest &request) {
        const std::string slug = lastSegment(request).toStdString();
        const Json *entry =
            productBy([&slug](const Json &e) { return member(e, "list").value("slug", std::string()) == slug; });
        if (!entry)
            return notFound();
        return FakeResponse::json(
            SampleCatalogue::inLanguage(member(*entry, "details"), SampleRequests::languageOf(request)));
    });

    backend.on("GET", QStringLiteral("/api/v1/products/counter/*"), [](const RecordedRequest &request) {
        bool ok = false;
        const qint64 id = lastSegment(request).toLongLong(&ok);
        // Text that is no number skips the search and ends in the 404 below; toLongLong would
        // otherwise give 0 for it.
        const Json *entry = ok ? productBy([id](const Json &e) { return e.value("id", qint64(-1)) == id; }) : nullptr;
        if (!entry)
            return notFound();
        // The two counts come from different parts of the entry, "meta" and "details"; each is 0
        // where its key is absent.
        return FakeResponse::json({{"order_count", member(*entry, "meta").value("order_count", 0)},
                                   {"wishlist_count", member(*entry, "details").value("wish_list_count", 0)}});
    });

    backend.on("GET", QStringLiteral("/api/v1/products/social-share-link/*"), [](const RecordedRequest &request) {
        const QString slug = lastSegment(request);
        const std::string wanted = slug.toStdString();
        if (!productBy([&wanted](const Json &e) { return member(e, "list").value("slug", std::string()) == wanted; }))
            return notFound();
        // The decoded slug is encoded again for the link. Percent encoding leaves only ASCII, so
        // fromLatin1 loses nothing, even for an Arabic slug.
        const QString link = SampleCatalogue::origin() + QStringLiteral("/product/") +
                             QString::fromLatin1(QUrl::toPercentEncoding(slug));
        // The body is a bare JSON string, not an object with a key.
        return FakeResponse::json(Json(link.toStdString()));
    });
}
