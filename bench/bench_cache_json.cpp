// How long the cache-then-network pattern spends on the cache and on JSON: a lookup and
// an upsert of a 50 KB row, and parsing a 20-product page with the data layer's parser
// beside Qt's. Prints numbers only.
#include "data/local/cache_response.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Stats
{
    double meanUs = 0;
    double medianUs = 0;
};

Stats summarise(std::vector<qint64> nanos)
{
    Stats stats;
    if (nanos.empty())
        return stats;
    std::sort(nanos.begin(), nanos.end());
    stats.meanUs = std::accumulate(nanos.begin(), nanos.end(), 0.0) / double(nanos.size()) / 1000.0;
    stats.medianUs = double(nanos[nanos.size() / 2]) / 1000.0;
    return stats;
}

void print(const char *what, int runs, const Stats &stats)
{
    std::printf("%-44s %5d runs  mean %9.1f us  median %9.1f us\n", what, runs, stats.meanUs, stats.medianUs);
}

QString bodyOfSize(int bytes)
{
    QString body = QStringLiteral(R"({"products":[)");
    for (int i = 0; body.size() < bytes; ++i)
        body += QStringLiteral(R"({"id":%1,"name":"منتج %1","unit_price":%2},)").arg(i).arg(10.5 + i);
    body.chop(1);
    body += QStringLiteral("]}");
    return body;
}

nlohmann::ordered_json imageRef(const std::string &folder, int id, int index)
{
    nlohmann::ordered_json ref;
    const std::string key = "2024-05-1" + std::to_string(index % 10) + "-6645f" + std::to_string(id * 7 + index)
        + "a1b2c3.webp";
    ref["key"] = key;
    ref["path"] = "https://shop.qorvel.example/storage/app/public/" + folder + "/" + key;
    ref["status"] = 200;
    return ref;
}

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
    p["thumbnail"] = "2024-05-10-6645f" + std::to_string(id * 7) + "a1b2c3.webp";
    p["thumbnail_full_url"] = imageRef("product/thumbnail", id, 0);
    p["colors"] = J::array({J{{"name", "Black"}, {"code", "#000000"}}, J{{"name", "Silver"}, {"code", "#C0C0C0"}}});
    p["attributes"] = J::array({"1"});
    p["choice_options"] = J::array(
        {J{{"name", "choice_1"}, {"title", "Size"}, {"options", J::array({"S", "M", "L"})}}});
    p["variation"] = J::array();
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

template<typename Fn>
std::vector<qint64> timeRuns(int runs, Fn fn)
{
    std::vector<qint64> nanos;
    nanos.reserve(runs);
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        fn(i);
        nanos.push_back(timer.nsecsElapsed());
    }
    return nanos;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }

    constexpr int kCacheRuns = 200;
    {
        AppDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
        const QString body = bodyOfSize(50 * 1024);
        const QString header = QStringLiteral(R"({"content-type":["application/json"]})");
        const QString key = QStringLiteral("/api/v1/products/latest?limit=20&offset=");
        // The first query opens the file; measure steady state only.
        CacheResponseCompanion warm;
        warm.endPoint = key;
        warm.header = header;
        warm.response = body;
        QCoro::waitFor(db.insertCacheResponse(warm));

        const auto upserts = timeRuns(kCacheRuns, [&](int i) {
            CacheResponseCompanion c = warm;
            c.response = body + QString::number(i);
            QCoro::waitFor(db.insertCacheResponse(c));
        });
        const auto lookups = timeRuns(kCacheRuns, [&](int) { QCoro::waitFor(db.getCacheResponseById(key)); });
            std::printf("cache row: %lld bytes of UTF-8 text\n", static_cast<long long>(body.toUtf8().size()));
        print("cache upsert (50 KB row)", kCacheRuns, summarise(upserts));
        print("cache lookup (50 KB row)", kCacheRuns, summarise(lookups));
    }

    const std::string page = productPage();
    const QByteArray bytes = QByteArray::fromStdString(page);
    std::printf("product page: %zu bytes, 20 products\n", page.size());
    constexpr int kParseRuns = 500;
    std::size_t sink = 0;
    const auto nlohmannRuns = timeRuns(kParseRuns, [&](int) {
        const auto json = nlohmann::ordered_json::parse(page, nullptr, false);
        sink += json.is_discarded() ? 0 : json["products"].size();
    });
    const auto qtRuns = timeRuns(kParseRuns, [&](int) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        sink += std::size_t(doc.object().value(QStringLiteral("products")).toArray().size());
    });
    print("parse page, nlohmann::ordered_json", kParseRuns, summarise(nlohmannRuns));
    print("parse page, QJsonDocument::fromJson", kParseRuns, summarise(qtRuns));
    std::printf("(products seen: %zu)\n", sink);
    return 0;
}
