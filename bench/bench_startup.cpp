// The start-up, as the user meets it: the real program, offscreen, against the sample
// shop served from this process (from a thread of its own). For each run it reports the
// milliseconds from the moment the process is started to
//   registry_ready     the service registry is filled and the app root is built,
//   config_from_cache  the cached configuration is on screen (warm runs only),
//   dashboard_shown    the first dashboard is painted,
//   home_content_shown the home is painted with banners and a product section's items,
//   home_data_loaded   the home layout's own load (the dashboard's second batch) is done,
// with a cold cache (a first start: no response cache, no image cache, no guest id)
// and a warm one (the same user starting again), for each of the three home layouts.
// The launch video is left out.
// Beside every warm start it starts a bare Qt Widgets window of the same size, the
// least any Qt program of this machine needs to paint, and prints the ratio: the median
// of the pairs' ratios, their spread, and the machine's load.
//
//   bench_startup [runs]      (default 9 of each)
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_shop.h"
#include "test_env.h"
#include "support/program_run.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QTextStream>

namespace {

const QStringList kMilestones{QStringLiteral("registry_ready"), QStringLiteral("config_from_cache"),
                              QStringLiteral("dashboard_shown"), QStringLiteral("home_content_shown"),
                              QStringLiteral("home_data_loaded")};
const QStringList kProgramArguments{QStringLiteral("--startup-trace-until"),
                                    QStringLiteral("dashboard_shown,home_content_shown,home_data_loaded"),
                                    QStringLiteral("--no-launch-video")};

struct Series
{
    QMap<QString, QList<double>> values;
    int failed = 0;

    void add(const ProgramRun &run, const QStringList &last)
    {
        if (std::any_of(last.begin(), last.end(), [&run](const QString &name) { return !run.reached.contains(name); }))
            ++failed;
        for (auto it = run.reached.begin(); it != run.reached.end(); ++it)
            values[it.key()].append(it.value());
    }
};

void report(QTextStream &out, const QString &title, const Series &series, const QStringList &milestones)
{
    out << title
        << (series.failed ? QStringLiteral(" (%1 runs did not get there)").arg(series.failed) : QString()) << '\n';
    for (const QString &name : milestones) {
        QList<double> v = series.values.value(name);
        if (v.isEmpty()) {
            out << QStringLiteral("  %1  —\n").arg(name, -18);
            continue;
        }
        std::sort(v.begin(), v.end());
        out << QStringLiteral("  %1  median %2 ms   min %3   max %4   (%5 runs)\n")
                   .arg(name, -18)
                   .arg(median(v), 6, 'f', 1)
                   .arg(v.front(), 6, 'f', 1)
                   .arg(v.back(), 6, 'f', 1)
                   .arg(v.size());
    }
    out.flush();
}

// The whole sample shop, as scripts/run.sh serves it, with the home layout `theme`: the
// home's banners and products come from its modules, not from data files.
struct ServedShop
{
    FakeBackend backend;
    SampleShop sample;

    ServedShop(const QString &data, const QString &theme)
        : backend(data), sample(backend, data, SampleShop::Options{false, theme, QString(), QString(), QString(), QString()})
    {
    }
    bool start()
    {
        if (!backend.start())
            return false;
        registerSampleShop(backend, sample);
        return true;
    }
};

// The shop answers from a thread of its own: the thread that times the program only
// waits for its lines, so an answer being made never delays reading one.
class ShopThread final : public QThread
{
public:
    ShopThread(QString data, QString theme) : m_data(std::move(data)), m_theme(std::move(theme)) {}

    // Starts the shop and waits until it listens; false when it cannot.
    bool open()
    {
        start();
        m_ready.acquire();
        return m_ok;
    }
    QString baseUrl() const { return m_base; }

protected:
    void run() override
    {
        ServedShop shop(m_data, m_theme);
        m_ok = shop.start();
        m_base = shop.backend.baseUrl();
        m_ready.release();
        if (m_ok)
            exec();
    }

private:
    const QString m_data;
    const QString m_theme;
    QSemaphore m_ready;
    bool m_ok = false;
    QString m_base;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    QTextStream out(stdout);
    const QString data = TestEnv::sourceDir() + QStringLiteral("/tools/sample_backend/data");

    int failed = 0;
    out << "Start-up, ms from process start (offscreen, no launch video); " << machineLoad() << '\n';
    // "default", "theme_aster", and any other value: the three home layouts.
    for (const QString &theme : {QStringLiteral("default"), QStringLiteral("theme_aster"), QStringLiteral("theme_fashion")}) {
        ShopThread shop(data, theme);
        if (!shop.open()) {
            out << "bench_startup: cannot start the sample shop\n";
            shop.wait();
            return 1;
        }
        const QString base = shop.baseUrl();

        ProgramHome cold;
        Series coldSeries;
        for (int i = 0; i < runs; ++i) {
            cold.forgetAllButSettings(base);
            coldSeries.add(runProgram(programPath(), kProgramArguments, cold.environment()),
                           {QStringLiteral("dashboard_shown"), QStringLiteral("home_content_shown"),
                            QStringLiteral("home_data_loaded")});
        }

        ProgramHome warm;
        warm.prepare(base);
        // Fills the caches. Twice: a run ends at its last milestone, and pictures still on
        // their way then are only fetched, and stored, by the next run.
        for (int fill = 0; fill < 2; ++fill)
            runProgram(programPath(), kProgramArguments, warm.environment());
        ProgramHome bare;
        runProgram(bareWindowPath(), {}, bare.environment()); // loads Qt into the page cache
        Series warmSeries;
        Series bareSeries;
        QList<double> ratios;
        // In turns, so that both see the same machine.
        for (int i = 0; i < runs; ++i) {
            const ProgramRun window = runProgram(bareWindowPath(), {}, bare.environment());
            const ProgramRun program = runProgram(programPath(), kProgramArguments, warm.environment());
            bareSeries.add(window, {QStringLiteral("window_shown")});
            warmSeries.add(program, {QStringLiteral("home_content_shown"), QStringLiteral("home_data_loaded")});
            const double shown = program.reached.value(QStringLiteral("dashboard_shown"));
            const double painted = window.reached.value(QStringLiteral("window_shown"));
            if (shown > 0 && painted > 0)
                ratios.append(shown / painted);
        }

        out << QStringLiteral("\n== home layout \"%1\"\n").arg(theme);
        report(out, QStringLiteral("cold cache"), coldSeries, kMilestones);
        report(out, QStringLiteral("warm cache"), warmSeries, kMilestones);
        report(out, QStringLiteral("bare Qt Widgets window (same size, same runs)"), bareSeries,
               {QStringLiteral("window_shown")});
        const double warmMedian = median(warmSeries.values.value(QStringLiteral("dashboard_shown")));
        const double bareMedian = median(bareSeries.values.value(QStringLiteral("window_shown")));
        std::sort(ratios.begin(), ratios.end());
        const double pairs = median(ratios);
        out << QStringLiteral("warm dashboard / bare window: %1x (median of pairs; pairs %2-%3, middle half %4-%5), "
                              "%6x (ratio of medians)\n")
                   .arg(pairs, 0, 'f', 2)
                   .arg(ratios.isEmpty() ? 0 : ratios.front(), 0, 'f', 2)
                   .arg(ratios.isEmpty() ? 0 : ratios.back(), 0, 'f', 2)
                   .arg(ratios.isEmpty() ? 0 : ratios[ratios.size() / 4], 0, 'f', 2)
                   .arg(ratios.isEmpty() ? 0 : ratios[ratios.size() * 3 / 4], 0, 'f', 2)
                   .arg(bareMedian > 0 ? warmMedian / bareMedian : 0, 0, 'f', 2);
        out << QStringLiteral("goal: at most 2.5x (median of pairs): %1\n")
                   .arg(!ratios.isEmpty() && pairs <= 2.5 ? QStringLiteral("met") : QStringLiteral("not met"));
        const double homeMedian = median(warmSeries.values.value(QStringLiteral("home_content_shown")));
        const double homeRatio = warmMedian > 0 ? homeMedian / warmMedian : 0;
        out << QStringLiteral("warm home content / warm dashboard: %1x; goal at most 2.5x: %2\n")
                   .arg(homeRatio, 0, 'f', 2)
                   .arg(homeRatio > 0 && homeRatio <= 2.5 ? QStringLiteral("met") : QStringLiteral("not met"));
        out << QStringLiteral("(%1 at the end of this layout's runs)\n").arg(machineLoad());
        out.flush();
        failed += coldSeries.failed + warmSeries.failed + bareSeries.failed;
        shop.quit();
        shop.wait();
    }
    return failed ? 1 : 0;
}
