// A page of 20 sample products, as a product list answers it, read into a ProductModel
// (parse included) beside a bare simdjson DOM parse of the same bytes. Every product list
// reads pages like this from the cache and from the network; the records should cost at
// most three bare parses. The two are timed in turns, so that both see the same machine,
// and the machine's load is stated.
//
//   bench_product_model [runs]      (default 2000 of each)
#include "json_bench_support.h"
#include "support/program_run.h"

#include "common/models/product_model.h"
#include "sample_catalogue.h"

#include <QByteArray>
#include <QString>

int main(int argc, char *argv[])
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

    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;
    std::printf("sample product page: %lld bytes, 20 products, %d runs each, in turns; %s\n",
                static_cast<long long>(page.size()), runs, qPrintable(machineLoad()));
    std::vector<qint64> bareNanos;
    std::vector<qint64> recordNanos;
    bareNanos.reserve(size_t(runs));
    recordNanos.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        {
            simdjson::dom::element root;
            sink += size_t(simdParser.parse(padded).get(root));
        }
        bareNanos.push_back(timer.nsecsElapsed());
        timer.start();
        {
            const std::optional<JsonDocument> json = JsonDocument::parse(page);
            const std::optional<ProductModel> model = json ? readRecord<ProductModel>(*json) : std::nullopt;
            sink += model && model->products ? model->products->size() : 0;
        }
        recordNanos.push_back(timer.nsecsElapsed());
    }
    QList<double> ratios;
    ratios.reserve(runs);
    for (size_t i = 0; i < bareNanos.size(); ++i)
        ratios.append(double(recordNanos[i]) / double(std::max<qint64>(bareNanos[i], 1)));

    JsonBench::printHeader();
    const JsonBench::Stats bare = JsonBench::summarise(bareNanos);
    const JsonBench::Stats records = JsonBench::summarise(recordNanos);
    JsonBench::print("parse, simdjson DOM (bare)", bare);
    JsonBench::print("parse + read as ProductModel", records);
    std::sort(ratios.begin(), ratios.end());
    const double pairs = median(ratios);
    const double ofMedians = records.medianUs / bare.medianUs;
    std::printf("ratio: %.2fx the bare parse (median of pairs; middle half %.2f-%.2f), %.2fx (ratio of medians)\n",
                pairs, ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4], ofMedians);
    std::printf("goal: at most 3x (median of pairs): %s\n", pairs <= 3.0 ? "met" : "not met");
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
