#include "program_options.h"

#include "app_context.h"
#include "app_root.h"
#include "helper/startup_milestones.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

ProgramOptions ProgramOptions::parse(const QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Qorvel, the shop's desktop program."));
    parser.addHelpOption();
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size, WIDTHxHEIGHT."),
                                  QStringLiteral("size"));
    const QCommandLineOption noVideo(QStringLiteral("no-launch-video"), QStringLiteral("Start without the launch video."));
    const QCommandLineOption trace(QStringLiteral("startup-trace"),
                                   QStringLiteral("Print the start-up milestones and quit at the dashboard."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the window to FILE once the first page has settled, then quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption delay(QStringLiteral("screenshot-delay"),
                                   QStringLiteral("Milliseconds the first page is given to settle."), QStringLiteral("ms"));
    const QCommandLineOption memory(QStringLiteral("memory-report"),
                                    QStringLiteral("Print resident memory and threads MS after the start-up has settled, then quit."),
                                    QStringLiteral("ms"));
    parser.addOptions({size, noVideo, trace, screenshot, delay, memory});
    parser.process(app);

    ProgramOptions options;
    if (parser.isSet(size)) {
        static const QRegularExpression pattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const auto match = pattern.match(parser.value(size));
        if (!match.hasMatch()) {
            QTextStream(stderr) << "qorvel: --size wants WIDTHxHEIGHT, e.g. 1280x800\n";
            ::exit(2);
        }
        options.windowSize = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    options.launchVideo = !parser.isSet(noVideo);
    options.startupTrace = parser.isSet(trace);
    options.screenshotPath = parser.value(screenshot);
    if (parser.isSet(delay)) {
        bool ok = false;
        const int ms = parser.value(delay).toInt(&ok);
        if (!ok || ms < 0) {
            QTextStream(stderr) << "qorvel: --screenshot-delay wants a number of milliseconds\n";
            ::exit(2);
        }
        options.screenshotDelayMs = ms;
    }
    if (parser.isSet(memory)) {
        bool ok = false;
        const int ms = parser.value(memory).toInt(&ok);
        if (!ok || ms < 0) {
            QTextStream(stderr) << "qorvel: --memory-report wants a number of milliseconds\n";
            ::exit(2);
        }
        options.memoryReportMs = ms;
    }
    return options;
}

namespace {

// "memory rss_kb <resident KB> threads <count> <name>x<count> ...", from the kernel's
// own accounting of this process.
QString memoryReport()
{
    QString resident;
    QString threads;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() >= 2 && words[0] == "VmRSS:")
                resident = QString::fromLatin1(words[1]);
            else if (words.size() >= 2 && words[0] == "Threads:")
                threads = QString::fromLatin1(words[1]);
        }
    }
    QMap<QString, int> names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            ++names[QString::fromUtf8(comm.readAll().trimmed()).replace(QLatin1Char(' '), QLatin1Char('_'))];
    }
    QStringList counted;
    for (auto it = names.begin(); it != names.end(); ++it)
        counted << QStringLiteral("%1x%2").arg(it.key()).arg(it.value());
    return QStringLiteral("memory rss_kb %1 threads %2 %3").arg(resident, threads, counted.join(QLatin1Char(' ')));
}

} // namespace

void ProgramOptions::attach(AppBootstrap &root) const
{
    root.resize(windowSize);
    if (memoryReportMs >= 0) {
        // Settled: the dashboard has been painted and the launch video is gone.
        const int idle = memoryReportMs;
        auto *poll = new QTimer(&root);
        poll->setInterval(100);
        QObject::connect(poll, &QTimer::timeout, &root, [&root, poll, idle] {
            if (!StartupMilestones::instance().hasReached(StartupMilestones::dashboardShown) || root.launchVideo())
                return;
            poll->stop();
            poll->deleteLater();
            QTimer::singleShot(idle, &root, [] {
                QTextStream(stdout) << memoryReport() << Qt::endl;
                QCoreApplication::quit();
            });
        });
        poll->start();
    }
    if (startupTrace) {
        QObject::connect(&StartupMilestones::instance(), &StartupMilestones::reached, &root,
                         [](const QString &name, qint64 ms) {
                             QTextStream(stdout) << "startup " << name << ' ' << ms << Qt::endl;
                             if (name == QLatin1String(StartupMilestones::dashboardShown))
                                 QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                         });
    }
    if (screenshotPath.isEmpty())
        return;
    // The picture is taken once the splash has handed over to its first page (or the
    // start-up has shown its error) and that page has had its time to settle.
    const QString path = screenshotPath;
    const int settle = screenshotDelayMs;
    auto take = [&root, path] {
        const bool saved = root.grab().save(path);
        QTextStream(saved ? stdout : stderr) << (saved ? "saved " : "could not save ") << path << Qt::endl;
        QCoreApplication::exit(saved ? 0 : 1);
    };
    auto *poll = new QTimer(&root);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &root, [&root, poll, take, settle] {
        const bool failed = root.stage() == AppBootstrap::Stage::failed || root.stage() == AppBootstrap::Stage::stalled;
        Navigator *navigator = root.navigator();
        const bool moved = navigator && navigator->topRouteName() != QLatin1String("SplashScreen");
        if (!failed && !(moved && !root.launchVideo()))
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(settle, &root, take);
    });
    poll->start();
}
