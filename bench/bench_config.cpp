// Time to turn the sample configuration's JSON text into a ConfigModel: the work the
// splash does twice at start (cached copy, then the fetched one).
#include "features/splash/domain/models/config_model.h"
#include "test_env.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

int main()
{
    QFile file(TestEnv::fixturesDir() + QStringLiteral("/api/v1/config.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "bench_config: cannot read " << file.fileName() << "\n";
        return 1;
    }
    const QByteArray text = file.readAll();
    QTextStream out(stdout);

    // Warm up once and check that the record reads at all.
    {
        const std::optional<Json> json = parseJson(text);
        if (!json || !readRecord<ConfigModel>(*json)) {
            QTextStream(stderr) << "bench_config: the sample configuration does not read\n";
            return 1;
        }
    }

    constexpr int iterations = 2000;
    qint64 parseNs = 0;
    qint64 readNs = 0;
    int readable = 0;
    QElapsedTimer timer;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        const std::optional<Json> json = parseJson(text);
        parseNs += timer.nsecsElapsed();
        timer.start();
        const std::optional<ConfigModel> config = readRecord<ConfigModel>(*json);
        readNs += timer.nsecsElapsed();
        readable += config ? 1 : 0;
    }
    out << "config.json: " << text.size() << " bytes, " << iterations << " iterations (" << readable << " read)\n";
    out << "parse:          " << double(parseNs) / iterations / 1000.0 << " us per iteration\n";
    out << "ConfigModel:    " << double(readNs) / iterations / 1000.0 << " us per iteration\n";
    out << "parse + record: " << double(parseNs + readNs) / iterations / 1000.0 << " us per iteration\n";
    return 0;
}
