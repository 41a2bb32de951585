// A page of 20 products as the backend answers a product list (about 39 KB), read by the
// program's read path, by the reader it replaced, by Qt and by simdjson used directly:
// parsed alone, and parsed with every value visited. Every list screen reads pages like
// this one from the cache and from the network at start.
#include "json_bench_support.h"

#include "data/model/image_full_url.h"
#include "common/models/variation.h"
#include "test_env.h"

#include <QFile>

int main()
{
    QFile file(TestEnv::fixturesDir() + QStringLiteral("/bench/product_page.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_product_page_json: cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    const QByteArray page = file.readAll();
    const std::optional<JsonDocument> warm = JsonDocument::parse(page);
    if (!warm || warm->root()["products"].size() != 20) {
        std::fprintf(stderr, "bench_product_page_json: the page does not read\n");
        return 1;
    }

    constexpr int kRuns = 1000;
    std::printf("product page: %lld bytes, 20 products, %d runs each; kept document %lld bytes\n",
                static_cast<long long>(page.size()), kRuns, static_cast<long long>(warm->byteSize()));
    size_t sink = JsonBench::compareReaders(page, kRuns);
    // The records that exist for products so far, read from every product.
    JsonBench::print("parse + images and variations as records, new", JsonBench::timeRuns(kRuns, [&] {
                         const std::optional<JsonDocument> json = JsonDocument::parse(page);
                         for (const JsonValue &product : json->root()["products"]) {
                             const auto images = JsonRead::optRecords<ImageFullUrl>(product, "images_full_url");
                             const auto thumbnail = JsonRead::optRecord<ImageFullUrl>(product, "thumbnail_full_url");
                             const auto variations = JsonRead::optRecords<Variation>(product, "variation");
                             sink += images->size() + variations->size() + size_t(thumbnail.has_value());
                         }
                     }));
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
