// The start-up, as the user meets it: the real program, offscreen, against the sample
// shop served from this process. For each run it reports the milliseconds from the
// moment the process is started to
//   registry_ready     the service registry is filled and the app root is built,
//   config_from_cache  the cached configuration is on screen (warm runs only),
//   dashboard_shown    the first dashboard is painted,
// with a cold cache (a first start: no response cache, no image cache, no guest id)
// and a warm one (the same user starting again). The launch video is left out.
//
//   bench_startup [runs]      (default 9 of each)
#include "fake_backend.h"
#include "program_home.h"
#include "utill/app_constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

namespace {

const QStringList kMilestones{QStringLiteral("registry_ready"), QStringLiteral("config_from_cache"),
                              QStringLiteral("dashboard_shown")};

// One start of the program; the milestones it reached, in ms from the process start.
QMap<QString, double> runOnce(const ProgramHome &home)
{
    QMap<QString, double> reached;
    QProcess program;
    program.setProcessEnvironment(home.environment());
    program.setProgram(QStringLiteral(QORVEL_EXECUTABLE));
    program.setArguments({QStringLiteral("--startup-trace"), QStringLiteral("--no-launch-video")});
    // The program's own messages are not part of the report.
    program.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    QEventLoop loop;
    QObject::connect(&program, &QProcess::readyReadStandardOutput, &loop, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        while (program.canReadLine()) {
            const QList<QByteArray> words = program.readLine().trimmed().split(' ');
            if (words.size() == 3 && words[0] == "startup")
                reached.insert(QString::fromLatin1(words[1]), now);
        }
    });
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&program, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, [&] { program.kill(); });
    clock.start();
    program.start();
    // The sample shop answers from this event loop while the program starts.
    loop.exec();
    return reached;
}

struct Series
{
    QMap<QString, QList<double>> values;
    int failed = 0;
};

void report(QTextStream &out, const char *title, const Series &series)
{
    out << title << (series.failed ? QStringLiteral(" (%1 runs did not reach the dashboard)").arg(series.failed)
                                   : QString())
        << '\n';
    for (const QString &name : kMilestones) {
        QList<double> v = series.values.value(name);
        if (v.isEmpty()) {
            out << QStringLiteral("  %1  —\n").arg(name, -18);
            continue;
        }
        std::sort(v.begin(), v.end());
        out << QStringLiteral("  %1  median %2 ms   min %3   max %4   (%5 runs)\n")
                   .arg(name, -18)
                   .arg(v[v.size() / 2], 6, 'f', 1)
                   .arg(v.front(), 6, 'f', 1)
                   .arg(v.back(), 6, 'f', 1)
                   .arg(v.size());
    }
    out.flush();
}

void add(Series &series, const QMap<QString, double> &run)
{
    if (!run.contains(QStringLiteral("dashboard_shown")))
        ++series.failed;
    for (auto it = run.begin(); it != run.end(); ++it)
        series.values[it.key()].append(it.value());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    QTextStream out(stdout);

    FakeBackend shop;
    if (!shop.start()) {
        out << "bench_startup: cannot start the sample shop\n";
        return 1;
    }

    ProgramHome cold;
    Series coldSeries;
    for (int i = 0; i < runs; ++i) {
        cold.forgetAllButSettings(shop.baseUrl());
        add(coldSeries, runOnce(cold));
    }

    ProgramHome warm;
    warm.prepare(shop.baseUrl());
    runOnce(warm); // fills the caches
    Series warmSeries;
    for (int i = 0; i < runs; ++i)
        add(warmSeries, runOnce(warm));

    out << "Start-up, ms from process start (offscreen, no launch video)\n";
    report(out, "cold cache", coldSeries);
    report(out, "warm cache", warmSeries);
    return coldSeries.failed + warmSeries.failed ? 1 : 0;
}
