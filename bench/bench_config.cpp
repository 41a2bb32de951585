// Time to turn the sample configuration's JSON text into a ConfigModel, the work the
// splash does twice at start (cached copy, then the fetched one), with the program's
// read path beside the reader it replaced, Qt's, and simdjson used directly.
#include "json_bench_support.h"

#include "core/config/config_model.h"
#include "test_env.h"

#include <QFile>

int main()
{
    QFile file(TestEnv::fixturesDir() + QStringLiteral("/api/v1/config.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_config: cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    const QByteArray text = file.readAll();

    // Warm up once and check that the record reads at all.
    const std::optional<JsonDocument> warm = JsonDocument::parse(text);
    if (!warm || !readRecord<ConfigModel>(*warm)) {
        std::fprintf(stderr, "bench_config: the sample configuration does not read\n");
        return 1;
    }

    constexpr int kRuns = 2000;
    std::printf("config.json: %lld bytes, %d runs each\n", static_cast<long long>(text.size()), kRuns);
    size_t sink = JsonBench::compareReaders(text, kRuns);
    int readable = 0;
    JsonBench::print("parse + ConfigModel, new read path", JsonBench::timeRuns(kRuns, [&] {
                         const std::optional<JsonDocument> json = JsonDocument::parse(text);
                         readable += readRecord<ConfigModel>(*json) ? 1 : 0;
                     }));
    JsonBench::print("ConfigModel from a parsed document", JsonBench::timeRuns(kRuns, [&] {
                         readable += readRecord<ConfigModel>(*warm) ? 1 : 0;
                     }));
    std::printf("(records read: %d, checksum %zu)\n", readable, sink);
    return 0;
}
