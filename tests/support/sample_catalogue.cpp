/*
 * Serves two sets of needs from files on disk: product data cut from one two-language JSON file,
 * and picture files answered over the fake backend. Product calls start at source(), which parses
 * the file once, pick a form of each entry, and pass it through inLanguage() so that one text is
 * left of each pair. Picture requests go from the handler in servePictures() to fileResponse(),
 * which decides between a whole answer, a part and a refusal. installPriceSettings() stands apart:
 * it replaces what the global registry and root context hold, so it comes before a test's own
 * registrations.
 */
#include "sample_catalogue.h"

#include "fake_backend.h"
#include "helper/json_full.h"
#include "test_env.h"
#include "recording_navigation.h"

#include "app_context.h"
#include "features/splash/controllers/splash_controller.h"

#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QMimeDatabase>

namespace SampleCatalogue {

namespace {

// Exactly two keys, both strings, make a translation. An object such as {"en": "Shoes", "ar":
// null}, or one with a third key, counts as ordinary data and keeps its keys.
bool isTranslated(const Json &value)
{
    return value.is_object() && value.size() == 2 && value.contains("en") && value.contains("ar")
        && value.find("en")->is_string() && value.find("ar")->is_string();
}

} // namespace

const Json &source()
{
    // Parsed on the first call and kept for the whole run, so the returned reference stays valid
    // and later changes to the file are not seen.
    static const Json catalogue = FakeBackend::fixtureJson(QStringLiteral("sample/catalogue.json"));
    return catalogue;
}

Json inLanguage(const Json &value, const QString &language)
{
    // Tested before the general object case, which would otherwise copy the pair with both
    // languages still in it.
    if (isTranslated(value))
        return *value.find(language == QLatin1String("ar") ? "ar" : "en");
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = inLanguage(it.value(), language);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &element : value)
            out.push_back(inLanguage(element, language));
        return out;
    }
    return value;
}

std::vector<Json> products(const char *form, const QString &language)
{
    std::vector<Json> out;
    for (const Json &entry : source().value("products", Json::array())) {
        // An entry without this form, or one that is no object, becomes a null element instead of
        // being skipped, so that positions still match the file's.
        const auto found = entry.is_object() ? entry.find(form) : entry.end();
        out.push_back(found == entry.end() ? Json() : inLanguage(*found, language));
    }
    return out;
}

Json productPage(const QString &language, int offset, int limit)
{
    const std::vector<Json> all = products("list", language);
    Json page = Json::object();
    // The count of the whole catalogue, not of this page, so a caller can tell whether more pages
    // follow.
    page["total_size"] = all.size();
    page["limit"] = limit;
    page["offset"] = offset;
    Json list = Json::array();
    // With `limit` 10, page 2 takes indexes 10 to 19. Of 25 products, page 3 holds the last five
    // and page 4 is an empty list.
    for (size_t i = size_t((offset - 1) * limit); i < all.size() && i < size_t(offset * limit); ++i)
        list.push_back(all[i]);
    page["products"] = list;
    return page;
}

QString origin()
{
    return QString::fromStdString(source().value("origin", std::string()));
}

QString picturesDir()
{
    return TestEnv::fixturesDir() + QStringLiteral("/images/catalogue");
}

// A file's bytes, or the part a "Range: bytes=FIRST-[LAST]" header asks for (206), so
// that media players can seek in what they have not fetched yet.
FakeResponse fileResponse(const RecordedRequest &request, const QByteArray &bytes, const QByteArray &type)
{
    // The whole file is the answer to fall back on: no range, several ranges, or one that cannot
    // be read all end here with 200.
    FakeResponse response = FakeResponse::text(bytes, 200, type);
    response.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    const QByteArray range = request.header("Range").trimmed();
    if (!range.startsWith("bytes=") || range.contains(','))
        return response;
    const QList<QByteArray> ends = range.mid(6).split('-');
    bool firstOk = false;
    bool lastOk = false;
    const qint64 size = bytes.size();
    qint64 first = ends.value(0).toLongLong(&firstOk);
    // An open end, as in "bytes=500-", means up to the last byte. `lastOk` stays false then, which
    // the suffix case below relies on.
    qint64 last = ends.value(1).isEmpty() ? size - 1 : ends.value(1).toLongLong(&lastOk);
    if (ends.size() != 2 || (!ends.value(1).isEmpty() && !lastOk))
        return response;
    if (!firstOk) {
        // "bytes=-N": the last N bytes.
        if (!lastOk || ends.value(0).size() != 0)
            return response;
        // For "bytes=-200" of a 1000-byte file, `last` holds 200 here, so the part runs from 800
        // to 999. A suffix longer than the file starts at 0.
        first = std::max<qint64>(0, size - last);
        last = size - 1;
    }
    // An end past the file is cut back: "bytes=900-5000" of 1000 bytes gives 900 to 999.
    last = std::min(last, size - 1);
    // Reached by a start past the end, by a reversed range, and by a range on an empty file, where
    // `last` is -1.
    if (first < 0 || first > last) {
        FakeResponse refused = FakeResponse::text(QByteArray(), 416, type);
        refused.headers.append(qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)));
        return refused;
    }
    // Both ends are inclusive, hence the + 1: 0 to 99 is 100 bytes.
    FakeResponse part = FakeResponse::text(bytes.mid(first, last - first + 1), 206, type);
    part.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    part.headers.append(qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(first) + '-'
                                                                   + QByteArray::number(last) + '/'
                                                                   + QByteArray::number(size)));
    return part;
}

void servePictures(FakeBackend &backend, const QString &fallbackDir)
{
    static const QString prefix = QStringLiteral("/storage/app/public/");
    // The handler runs after this function has returned, so it keeps its own copy of
    // `fallbackDir`; `prefix` is static and needs no capture.
    backend.on("GET", prefix + QLatin1Char('*'), [fallbackDir](const RecordedRequest &request) {
        const QString relative = request.path.mid(prefix.size());
        // Only a whole ".." segment is refused, since it could lead out of the folder; a name like
        // "a..b.png" passes.
        if (relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            return FakeResponse::json({{"message", "Not found"}}, 404);
        QString path = picturesDir() + QLatin1Char('/') + relative;
        // The fallback folder repeats the full request path, prefix included, unlike
        // picturesDir(), which starts after it.
        if (!QFileInfo(path).isFile() && !fallbackDir.isEmpty())
            path = fallbackDir + request.path;
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return FakeResponse::json({{"message", "Not found"}}, 404);
        return fileResponse(request, file.readAll(), QMimeDatabase().mimeTypeForFile(path).name().toLatin1());
    });
}

void installPriceSettings()
{
    QFile file(TestEnv::sourceDir() + QStringLiteral("/tools/sample_backend/data/api/v1/config.json"));
    const std::optional<JsonDocument> document =
        file.open(QIODevice::ReadOnly) ? JsonDocument::parse(file.readAll()) : std::nullopt;
    auto splash = std::make_shared<SplashController>(nullptr, std::make_shared<RecordingMessageSink>(),
                                                     std::make_shared<RecordingNavigator>());
    // When the file is absent or does not parse, the configuration is left empty and nothing is
    // reported here.
    splash->configModel = document ? readRecord<ConfigModel>(*document) : std::nullopt;
    splash->getCurrencyData(QStringLiteral("USD"));
    // The shown currency and the dollar base are made the same entry, so both sides of a
    // conversion agree.
    splash->usdCurrency = splash->myCurrency;
    sl.reset();
    sl.registerSingleton<SplashController>(splash);
    sl.registerSingleton<ShopConfiguration>(splash->sharedConfiguration());
    navigatorKey.reset();
    navigatorKey.attach();
}

} // namespace SampleCatalogue
