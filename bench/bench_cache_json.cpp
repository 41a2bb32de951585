// How long the cache-then-network pattern spends on the cache and on JSON: a lookup and
// an upsert of a 50 KB row, beside raw SQLite doing the same on the same file and an
// empty trip to the cache's worker thread, and parsing a 20-product page with the data
// layer's parser beside Qt's. Prints numbers only.
#include "data/local/cache_response.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

// One benchmark's figures in microseconds. The zero defaults are also what an empty set of runs
// reports.
struct Stats
{
    double meanUs = 0;
    double medianUs = 0;
};

// Takes the runs by value because sorting for the median reorders them, and the caller's vector
// keeps its run order.
Stats summarise(std::vector<qint64> nanos)
{
    Stats stats;
    if (nanos.empty())
        return stats;
    std::sort(nanos.begin(), nanos.end());
    // The 0.0 start makes the sum a double, so the mean keeps its fraction; dividing by 1000 turns
    // nanoseconds into microseconds.
    stats.meanUs = std::accumulate(nanos.begin(), nanos.end(), 0.0) / double(nanos.size()) / 1000.0;
    // With an even count this takes the upper of the two middle values: for 500 runs it is index
    // 250, the 251st smallest, with no averaging.
    stats.medianUs = double(nanos[nanos.size() / 2]) / 1000.0;
    return stats;
}

void print(const char *what, int runs, const Stats &stats)
{
    std::printf("%-44s %5d runs  mean %9.1f us  median %9.1f us\n", what, runs, stats.meanUs, stats.medianUs);
}

// Builds a product list by appending whole records until the text reaches the wanted length, so
// the result overshoots by part of a record. The limit is compared with QString::size(), which
// counts UTF-16 units; the Arabic letters take two bytes each in UTF-8, so the encoded body is
// longer still. The limit has to exceed the 13 characters of the opening, so that at least one
// record ends in a comma for chop to remove.
QString bodyOfSize(int bytes)
{
    QString body = QStringLiteral(R"({"products":[)");
    // The first arg fills both %1 places and the second fills %2: i = 3 gives id 3, a name ending
    // in 3 and the price 13.5.
    for (int i = 0; body.size() < bytes; ++i)
        body += QStringLiteral(R"({"id":%1,"name":"منتج %1","unit_price":%2},)").arg(i).arg(10.5 + i);
    body.chop(1);
    body += QStringLiteral("]}");
    return body;
}

// Makes the picture record that product() uses for images, thumbnail and shop logo. The key is
// derived from id and index alone, so every run of the program builds the same page.
nlohmann::ordered_json imageRef(const std::string &folder, int id, int index)
{
    nlohmann::ordered_json ref;
    // The number in the key is id * 7 + index: id 3 with index 1 gives 22. Steps of seven keep the
    // keys of different ids apart as long as index stays below 7; the modulo holds the digit
    // before it to one character.
    const std::string key = "2024-05-1" + std::to_string(index % 10) + "-6645f" + std::to_string(id * 7 + index)
        + "a1b2c3.webp";
    ref["key"] = key;
    ref["path"] = "https://shop.qorvel.example/storage/app/public/" + folder + "/" + key;
    ref["status"] = 200;
    return ref;
}

// Builds one record of the page. Values that depend on id vary from record to record while the set
// of fields stays the same, and ordered_json writes the fields in the order they are assigned
// here.
nlohmann::ordered_json product(int id)
{
    using J = nlohmann::ordered_json;
    J p;
    p["id"] = id;
    p["name"] = "Wireless Headphones Model " + std::to_string(id) + " with Noise Cancelling";
    p["slug"] = "wireless-headphones-model-" + std::to_string(id) + "-x7Kq2";
    p["product_type"] = "physical";
    p["category_id"] = 3;
    p["brand_id"] = 5 + id % 6;
    p["unit"] = "pc";
    p["min_qty"] = 1;
    p["refundable"] = 1;
    p["images_full_url"] = J::array();
    for (int i = 0; i < 2; ++i) {
        p["images_full_url"].push_back(imageRef("product", id, i));
    }
    // This must spell the same file name as imageRef gives for index 0, since the next field
    // describes the same picture.
    p["thumbnail"] = "2024-05-10-6645f" + std::to_string(id * 7) + "a1b2c3.webp";
    p["thumbnail_full_url"] = imageRef("product/thumbnail", id, 0);
    // The JSON library turns a brace list of pairs that start with a string into an object, which
    // is how the inner J values are made. Lists are spelt J::array, so that one with a single
    // item, such as choice_options below, is still an array.
    p["colors"] = J::array({J{{"name", "Black"}, {"code", "#000000"}}, J{{"name", "Silver"}, {"code", "#C0C0C0"}}});
    p["attributes"] = J::array({"1"});
    p["choice_options"] = J::array(
        {J{{"name", "choice_1"}, {"title", "Size"}, {"options", J::array({"S", "M", "L"})}}});
    p["variation"] = J::array();
    // Two colours times one size give two variations; for id 3 their SKUs are WH3-Black-M and
    // WH3-Silver-M.
    for (const char *color : {"Black", "Silver"}) {
        for (const char *size : {"M"}) {
            p["variation"].push_back(J{{"type", std::string(color) + "-" + size},
                                       {"price", 49.99 + id},
                                       {"sku", "WH" + std::to_string(id) + "-" + color + "-" + size},
                                       {"qty", 12}});
        }
    }
    p["published"] = 1;
    p["unit_price"] = 49.99 + id;
    p["purchase_price"] = 30;
    p["tax"] = 5;
    p["tax_type"] = "percent";
    p["tax_model"] = "exclude";
    // Odd ids get a discount of 10 and even ids get 0.
    p["discount"] = id % 2 ? 10 : 0;
    p["discount_type"] = "percent";
    p["current_stock"] = 72;
    p["minimum_order_qty"] = 1;
    p["details"] = "<p>Over-ear, 30 hours of battery.</p>";
    p["free_shipping"] = 0;
    p["created_at"] = "2024-05-16T10:22:11.000000Z";
    p["status"] = 1;
    p["featured_status"] = 1;
    p["shipping_cost"] = 2.5;
    p["code"] = std::to_string(100000 + id * 13);
    p["reviews_count"] = 4;
    p["rating"] = J::array({J{{"average", "4.5000"}, {"product_id", id}}});
    // The same id % 4 picks the seller and the shop, so the two stay paired: id 6 gives seller 12
    // with shop 5, and the nested seller_id repeats the 12.
    p["seller"] = J{{"id", 10 + id % 4},
                    {"shop", J{{"id", 3 + id % 4},
                               {"seller_id", 10 + id % 4},
                               {"name", "Haddad Electronics"},
                               {"slug", "haddad-electronics"},
                               {"image_full_url", imageRef("shop", id, 1)},
                               {"temporary_close", 0},
                               {"vacation_status", false}}}};
    return p;
}

// Serialises the page without whitespace. Both parsers are later given this one text, so their
// times can be compared.
std::string productPage()
{
    nlohmann::ordered_json page;
    page["total_size"] = 240;
    page["limit"] = "20";
    page["offset"] = "1";
    page["products"] = nlohmann::ordered_json::array();
    for (int id = 1; id <= 20; ++id)
        page["products"].push_back(product(id));
    return page.dump();
}

// Calls fn with the run's index and returns one duration in nanoseconds per run, in run order.
// There is no warm-up: the first call counts like the rest. Whatever fn creates and destroys
// inside its body is part of the time.
template<typename Fn>
std::vector<qint64> timeRuns(int runs, Fn fn)
{
    std::vector<qint64> nanos;
    nanos.reserve(runs);
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        // start() also restarts a running timer, so storing the previous sample is not charged to
        // this run.
        timer.start();
        fn(i);
        nanos.push_back(timer.nsecsElapsed());
    }
    return nanos;
}


// The same two statements as the cache, run straight on the calling thread: what
// SQLite itself costs, with nothing between the caller and the file.
class RawSqlite
{
public:
    // The table must exist before this runs, because SQLite checks table names when it prepares a
    // statement. That is why benchCache first inserts a row through the cache. A failed open or
    // prepare leaves the statement pointers null, which isOpen() reports.
    explicit RawSqlite(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr)
            != SQLITE_OK)
            return;
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO cache_response (end_point, header, response, last_used) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT(end_point) DO UPDATE SET header = excluded.header, "
                           "response = excluded.response, last_used = excluded.last_used RETURNING id",
                           -1, &m_upsert, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT response FROM cache_response WHERE end_point = ?", -1, &m_lookup, nullptr);
    }
    ~RawSqlite()
    {
        // Statements are finalized before the connection they belong to is closed. SQLite accepts
        // null in these calls, so a constructor that stopped early is cleaned up here as well.
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_lookup);
        sqlite3_close_v2(m_db);
    }
    bool isOpen() const { return m_upsert && m_lookup; }

    // Returns the id of the inserted or updated row, or 0 when the statement yields no row.
    int upsert(const QByteArray &key, const QByteArray &header, const QByteArray &body)
    {
        // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the three arrays must
        // live until the stepping below is done. The old pointers stay bound after the reset, but
        // every call binds all four parameters again before it steps.
        sqlite3_bind_text(m_upsert, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_upsert, 2, header.constData(), int(header.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_upsert, 3, body.constData(), int(body.size()), SQLITE_STATIC);
        sqlite3_bind_int64(m_upsert, 4, QDateTime::currentSecsSinceEpoch());
        int id = 0;
        // RETURNING hands back the id as a row; the loop steps on past it until the statement has
        // finished.
        while (sqlite3_step(m_upsert) == SQLITE_ROW)
            id = sqlite3_column_int(m_upsert, 0);
        sqlite3_reset(m_upsert);
        return id;
    }

    // An empty result stands for a missing row, a failed step or an empty text alike.
    QByteArray lookup(const QByteArray &key)
    {
        sqlite3_bind_text(m_lookup, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        QByteArray body;
        if (sqlite3_step(m_lookup) == SQLITE_ROW) {
            // The text is fetched before its length, so that the byte count refers to the UTF-8
            // form. The pointer is valid only until the statement is stepped or reset, so the
            // bytes are copied first.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_lookup, 0));
            body = QByteArray(text, sqlite3_column_bytes(m_lookup, 0));
        }
        // Resetting also ends the read; a statement left on its row would keep its view of the
        // file open while the cache writes.
        sqlite3_reset(m_lookup);
        return body;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_upsert = nullptr;
    sqlite3_stmt *m_lookup = nullptr;
};

double elapsedUs(QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1000.0;
}

// Picks the upper middle value for an even count, as summarise does, and gives 0 for no samples.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double meanOf(const std::vector<double> &values)
{
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Every way of reaching the row, in turns, so that all of them see the same machine.
bool benchCache(const QString &path)
{
    constexpr int kRounds = 300;
    AppDatabase db(path);
    const QString bodyText = bodyOfSize(50 * 1024);
    const QByteArray body = bodyText.toUtf8();
    const QByteArray header = R"({"content-type":["application/json"]})";
    const QString key = QStringLiteral("/api/v1/products/latest?limit=20&offset=");
    const QByteArray keyUtf8 = key.toUtf8();
    // The first query opens the file and makes the table; measure steady state only.
    CacheResponseCompanion warm;
    warm.endPoint = key;
    warm.header = header;
    warm.response = body;
    // waitFor runs an event loop until the task is done, so main must have created the application
    // object first. An id of 0 or less counts as a failed insert.
    if (QCoro::waitFor(db.insertCacheResponse(warm)) <= 0) {
        std::printf("cache: the first insert failed\n");
        return false;
    }
    // Declared after db, so it is closed before the cache when the function returns.
    RawSqlite raw(path);
    if (!raw.isOpen()) {
        std::printf("cache: raw SQLite cannot open %s\n", qPrintable(path));
        return false;
    }

    // Samples in microseconds by name. The names must match those passed to line() below.
    std::map<std::string, std::vector<double>> us;
    QElapsedTimer timer;
    // Collects row ids and result sizes so that the results are used; the total is printed at the
    // end but is no measurement.
    std::size_t sink = 0;
    // In batches that take turns: each connection keeps its own page cache, which a
    // write by the other one empties, and the program has its file to itself.
    constexpr int kBatch = 25;
    // Twelve passes of 25 make 300 samples per name. kRounds has to stay a multiple of kBatch:
    // with 310, a thirteenth pass would run in full and give 325.
    for (int round = 0; round < kRounds; round += kBatch) {
        for (int i = round; i < round + kBatch; ++i) {
            // A new body every time, of the same size, so that every write writes.
            QByteArray next = body;
            // Writing through the index detaches next from the shared body, so the 50 KB copy
            // happens here, before the timer starts. One ASCII byte replaces another, which keeps
            // the length.
            next[next.size() - 3] = char('0' + i % 10);
            timer.start();
            sink += std::size_t(raw.upsert(keyUtf8, header, next));
            us["raw upsert"].push_back(elapsedUs(timer));
            timer.start();
            sink += std::size_t(raw.lookup(keyUtf8).size());
            us["raw lookup"].push_back(elapsedUs(timer));
        }
        for (int i = round; i < round + kBatch; ++i) {
            QByteArray next = body;
            next[next.size() - 3] = char('0' + i % 10);
            // Decoded ahead of the timers, so that the text upsert is not charged for making its
            // QString.
            const QString nextText = QString::fromUtf8(next);

            timer.start();
            QCoro::waitFor(db.barrier());
            us["round trip"].push_back(elapsedUs(timer));

            CacheResponseCompanion bytes;
            bytes.endPoint = key;
            bytes.header = header;
            bytes.response = next;
            timer.start();
            sink += std::size_t(QCoro::waitFor(db.insertCacheResponse(std::move(bytes))));
            us["upsert bytes"].push_back(elapsedUs(timer));

            // This timing includes filling the companion and turning the header into a QString;
            // the bytes cases fill theirs before the timer starts.
            timer.start();
            CacheResponseCompanion text;
            text.endPoint = key;
            text.header = QString::fromUtf8(header);
            text.response = nextText;
            sink += std::size_t(QCoro::waitFor(db.insertCacheResponse(std::move(text))));
            us["upsert text"].push_back(elapsedUs(timer));

            CacheResponseCompanion update;
            update.endPoint = key;
            update.header = header;
            update.response = next;
            timer.start();
            sink += std::size_t(QCoro::waitFor(db.updateCacheResponse(key, std::move(update))));
            us["update bytes"].push_back(elapsedUs(timer));

            timer.start();
            const std::optional<QByteArray> found = QCoro::waitFor(db.getCacheResponseUtf8(key));
            us["lookup bytes"].push_back(elapsedUs(timer));
            sink += found ? std::size_t(found->size()) : 0;

            timer.start();
            const std::optional<CacheResponseData> row = QCoro::waitFor(db.getCacheResponseById(key));
            us["lookup row"].push_back(elapsedUs(timer));
            sink += row ? std::size_t(row->response.size()) : 0;
        }
    }

    // Looking up a name that was never recorded adds an empty entry to the map, and its line
    // prints zeros.
    const auto line = [&](const char *label, const char *name) {
        std::printf("  %-52s median %7.1f us  mean %7.1f us\n", label, medianOf(us[name]), meanOf(us[name]));
    };
    std::printf("cache row: %lld bytes of UTF-8 text, %d rounds\n", static_cast<long long>(body.size()), kRounds);
    line("raw SQLite upsert, same file (prepared, WAL, NORMAL)", "raw upsert");
    line("raw SQLite lookup, same file", "raw lookup");
    line("empty round trip to the cache's worker", "round trip");
    line("cache upsert, UTF-8 bytes (insertCacheResponse)", "upsert bytes");
    line("cache upsert, QString (insertCacheResponse)", "upsert text");
    line("cache update, UTF-8 bytes (updateCacheResponse)", "update bytes");
    line("cache lookup, UTF-8 bytes (getCacheResponseUtf8)", "lookup bytes");
    line("cache lookup, QString row (getCacheResponseById)", "lookup row");
    const double trip = medianOf(us["round trip"]);
    // Three times the raw cost plus one trip to the worker: a raw median of 100 us and a trip of
    // 20 us allow 320 us. The byte variants are the ones held against the goals, and a missed goal
    // changes the printed word but not the return value.
    const double upsertGoal = 3 * medianOf(us["raw upsert"]) + trip;
    const double lookupGoal = 3 * medianOf(us["raw lookup"]) + trip;
    std::printf("  goal (3 x raw + one round trip): upsert %.1f us -> %s, lookup %.1f us -> %s\n", upsertGoal,
                medianOf(us["upsert bytes"]) <= upsertGoal ? "met" : "missed", lookupGoal,
                medianOf(us["lookup bytes"]) <= lookupGoal ? "met" : "missed");
    std::printf("  (bytes seen: %zu)\n", sink);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Outlives benchCache, so both connections are closed before the folder and the database in it
    // are removed.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }

    if (!benchCache(dir.filePath(QStringLiteral("bench.sqlite"))))
        return 1;

    const std::string page = productPage();
    // Copied once out here, so that neither parser's time includes a conversion of its input.
    const QByteArray bytes = QByteArray::fromStdString(page);
    std::printf("product page: %zu bytes, 20 products\n", page.size());
    constexpr int kParseRuns = 500;
    std::size_t sink = 0;
    const auto nlohmannRuns = timeRuns(kParseRuns, [&](int) {
        // The last argument turns exceptions off: text that does not parse gives a discarded
        // value, which adds 0 to the sink.
        const auto json = nlohmann::ordered_json::parse(page, nullptr, false);
        sink += json.is_discarded() ? 0 : json["products"].size();
    });
    const auto qtRuns = timeRuns(kParseRuns, [&](int) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        sink += std::size_t(doc.object().value(QStringLiteral("products")).toArray().size());
    });
    print("parse page, nlohmann::ordered_json", kParseRuns, summarise(nlohmannRuns));
    print("parse page, QJsonDocument::fromJson", kParseRuns, summarise(qtRuns));
    // When every parse succeeds this prints 20000: 20 products, 500 runs, two parsers. A lower
    // number means some runs timed a failed parse.
    std::printf("(products seen: %zu)\n", sink);
    return 0;
}
