// A page of 20 sample products, as a product list answers it, read into a ProductModel
// (parse included) beside a bare simdjson DOM parse of the same bytes. Every product list
// reads pages like this from the cache and from the network; the records should cost at
// most about three bare parses.
#include "json_bench_support.h"

#include "features/product/domain/models/product_model.h"
#include "sample_catalogue.h"

#include <QByteArray>
#include <QString>

int main()
{
    const Json source = SampleCatalogue::productPage(QStringLiteral("ar"), 1, 20);
    const QByteArray page = QByteArray::fromStdString(source.dump());
    const std::optional<JsonDocument> warm = JsonDocument::parse(page);
    const std::optional<ProductModel> check = warm ? readRecord<ProductModel>(*warm) : std::nullopt;
    if (!check || !check->products || check->products->size() != 20) {
        std::fprintf(stderr, "bench_product_model: the sample page does not read as 20 products\n");
        return 1;
    }

    const std::string stdText = page.toStdString();
    const simdjson::padded_string padded(stdText);
    simdjson::dom::parser simdParser;
    size_t sink = 0;

    constexpr int kRuns = 2000;
    std::printf("sample product page: %lld bytes, 20 products, %d runs each\n", static_cast<long long>(page.size()),
                kRuns);
    JsonBench::printHeader();
    const JsonBench::Stats bare = JsonBench::timeRuns(kRuns, [&] {
        simdjson::dom::element root;
        sink += size_t(simdParser.parse(padded).get(root));
    });
    JsonBench::print("parse, simdjson DOM (bare)", bare);
    const JsonBench::Stats records = JsonBench::timeRuns(kRuns, [&] {
        const std::optional<JsonDocument> json = JsonDocument::parse(page);
        const std::optional<ProductModel> model = json ? readRecord<ProductModel>(*json) : std::nullopt;
        sink += model && model->products ? model->products->size() : 0;
    });
    JsonBench::print("parse + read as ProductModel", records);
    std::printf("ratio (median): %.2fx the bare parse (goal: at most 3x)\n", records.medianUs / bare.medianUs);
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
