// What the launch video leaves behind: resident memory and threads of the real program
// idling at the first dashboard, started with the launch video and without it, against
// the sample shop served from this process. The program reports once the dashboard is
// painted, the video is gone and it has idled for the given time.
//
// Under a virtual X server (Xvfb, when installed) the program runs as it does for a
// user, video output and all; otherwise offscreen.
//
//   bench_memory [runs] [idle seconds]      (default 3 of each, 20 s)
#include "fake_backend.h"
#include "support/program_run.h"
#include "virtual_display.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

namespace {

struct Sample
{
    double residentMb = 0;
    double threads = 0;
    QString names;
};

std::optional<Sample> sampleOf(const ProgramRun &run)
{
    for (const QString &line : run.lines) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 5 && words[0] == QLatin1String("memory") && words[1] == QLatin1String("rss_kb")) {
            Sample sample;
            sample.residentMb = words[2].toDouble() / 1024.0;
            sample.threads = words[4].toDouble();
            sample.names = words.mid(5).join(QLatin1Char(' '));
            return sample;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    const int idleSeconds = argc > 2 ? std::max(0, QString::fromLocal8Bit(argv[2]).toInt()) : 20;
    QTextStream out(stdout);

    FakeBackend shop;
    if (!shop.start()) {
        out << "bench_memory: cannot start the sample shop\n";
        return 1;
    }
    VirtualDisplay display(QSize(1280, 800));
    const QString platform = display.display().isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb");
    ProgramHome home;
    home.prepare(shop.baseUrl());
    const QProcessEnvironment environment = home.environment(platform, display.display());
    const QStringList report{QStringLiteral("--memory-report"), QString::number(idleSeconds * 1000)};
    const int timeoutMs = (idleSeconds + 40) * 1000;
    runProgram(programPath(), {QStringLiteral("--startup-trace"), QStringLiteral("--no-launch-video")},
               environment); // fills the caches

    QList<double> withVideo;
    QList<double> withoutVideo;
    QList<double> threadsWith;
    QList<double> threadsWithout;
    QString namesWith;
    QString namesWithout;
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Sample> without =
            sampleOf(runProgram(programPath(), report + QStringList{QStringLiteral("--no-launch-video")}, environment,
                                timeoutMs));
        const std::optional<Sample> with = sampleOf(runProgram(programPath(), report, environment, timeoutMs));
        if (!without || !with) {
            ++failed;
            continue;
        }
        withoutVideo.append(without->residentMb);
        threadsWithout.append(without->threads);
        namesWithout = without->names;
        withVideo.append(with->residentMb);
        threadsWith.append(with->threads);
        namesWith = with->names;
    }

    out << "Idle dashboard " << idleSeconds << " s after the start-up settled (" << platform
        << (display.display().isEmpty() ? QString() : QStringLiteral(" on Xvfb ") + display.display()) << ", "
        << withVideo.size() << " runs of each" << (failed ? QStringLiteral(", %1 failed").arg(failed) : QString())
        << ")\n";
    const auto line = [&](const char *label, const QList<double> &mb, const QList<double> &threads,
                          const QString &names) {
        out << QStringLiteral("  %1 resident median %2 MB (min %3, max %4), threads %5\n")
                   .arg(QLatin1String(label), -22)
                   .arg(median(mb), 6, 'f', 1)
                   .arg(mb.isEmpty() ? 0 : *std::min_element(mb.begin(), mb.end()), 0, 'f', 1)
                   .arg(mb.isEmpty() ? 0 : *std::max_element(mb.begin(), mb.end()), 0, 'f', 1)
                   .arg(median(threads), 0, 'f', 0);
        out << "      " << names << '\n';
    };
    line("without launch video", withoutVideo, threadsWithout, namesWithout);
    line("with launch video", withVideo, threadsWith, namesWith);
    out << QStringLiteral("  difference %1 MB; goal within 10 MB\n").arg(median(withVideo) - median(withoutVideo), 0, 'f', 1);
    return failed ? 1 : 0;
}
