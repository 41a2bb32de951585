/*
 * Turns the command line into a ProgramOptions value and carries it out on the application's root.
 * Questions about scenes are answered from the raw arguments before an application object exists;
 * parse() needs that object, checks the values and ends the process with status 2 on a bad one.
 * attach() acts on the result and returns at once, leaving timers and connections that do their
 * work when the event loop runs. Two separate polls of 100 ms watch the start-up, one for the
 * memory report and one for scenes and pictures.
 */
#include "program_options.h"

#include "app_context.h"
#include "app_root.h"
#include "common/basewidget/navigator.h"
#include "features/splash/screens/splash_screen.h"
#include "helper/startup_milestones.h"
#include "scenes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <QTextStream>
#include <QTimer>

namespace {

// Where the start-up has come to rest, as far as a scene or a picture cares.
enum class Rest { moving, failed, retryView, firstPage };

// Works the state out from the root on each call and stores nothing, so the poll in attach() can
// simply ask again until the answer is no longer moving.
Rest restOf(const AppBootstrap &root)
{
    // Comes before the video check, so a start-up that fails under the launch video still ends the
    // wait.
    if (root.stage() == AppBootstrap::Stage::failed || root.stage() == AppBootstrap::Stage::stalled)
        return Rest::failed;
    Navigator *navigator = root.navigator();
    // Nothing counts while the launch video still covers the window.
    if (!navigator || root.launchVideo())
        return Rest::moving;
    if (navigator->topRouteName() != QLatin1String("SplashScreen"))
        return Rest::firstPage;
    const auto *splash = qobject_cast<const SplashScreen *>(navigator->topPage());
    // A new attempt after a failure counts as moving again, so the retry view is at rest only
    // while nothing is loading.
    return splash && splash->loadFailed() && !splash->isLoading() ? Rest::retryView : Rest::moving;
}

} // namespace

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
    const QCommandLineOption scene(QStringLiteral("scene"),
                                   QStringLiteral("Open a scene once the start-up has settled (see --list-scenes)."),
                                   QStringLiteral("name"));
    // Answered before the application starts (answerSceneQuestions); listed for --help.
    const QCommandLineOption listScenes(QStringLiteral("list-scenes"), QStringLiteral("Print every scene's name and quit."));
    const QCommandLineOption sceneNeeds(QStringLiteral("scene-needs"),
                                        QStringLiteral("Print what a scene's pictures need of the sample shop and quit."),
                                        QStringLiteral("name"));
    const QCommandLineOption sceneSignIn(QStringLiteral("scene-sign-in"),
                                         QStringLiteral("The customer a scene signs in as (password in QORVEL_SCENE_PASSWORD)."),
                                         QStringLiteral("phone"));
    const QCommandLineOption memory(QStringLiteral("memory-report"),
                                    QStringLiteral("Print resident memory and threads MS after the start-up has settled, then quit."),
                                    QStringLiteral("ms"));
    const QCommandLineOption traceUntil(QStringLiteral("startup-trace-until"),
                                        QStringLiteral("As --startup-trace, but quit once the named milestones (comma-separated) are reached."),
                                        QStringLiteral("milestones"));
    // Read before the application starts (ProgramLogging::configure); listed for --help.
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Print the program's diagnostic lines to the terminal."));
    // Options that are read elsewhere have to be registered too: process() ends the program with
    // an error on one it does not know.
    parser.addOptions({size, noVideo, trace, traceUntil, scene, sceneSignIn, screenshot, delay, memory, listScenes,
                       sceneNeeds, verbose});
    parser.process(app);

    ProgramOptions options;
    if (parser.isSet(size)) {
        // Two to five digits on each side: "1280x800" gives QSize(1280, 800), while "5x800" and
        // "1280X800" are refused.
        static const QRegularExpression pattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const auto match = pattern.match(parser.value(size));
        if (!match.hasMatch()) {
            // The temporary stream flushes at the end of this statement, so the message is out
            // before exit(), which runs no local destructors.
            QTextStream(stderr) << "qorvel: --size wants WIDTHxHEIGHT, e.g. 1280x800\n";
            ::exit(2);
        }
        options.windowSize = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    options.launchVideo = !parser.isSet(noVideo);
    options.startupTrace = parser.isSet(trace) || parser.isSet(traceUntil);
    if (parser.isSet(traceUntil))
        options.startupTraceUntil = parser.value(traceUntil);
    options.screenshotPath = parser.value(screenshot);
    options.sceneName = parser.value(scene);
    options.sceneSignInPhone = parser.value(sceneSignIn);
    if (parser.isSet(sceneSignIn))
        options.sceneSignInPassword = qEnvironmentVariable("QORVEL_SCENE_PASSWORD");
    if (parser.isSet(scene) && !Scenes::find(options.sceneName)) {
        QTextStream(stderr) << "qorvel: no scene \"" << options.sceneName << "\" (--list-scenes lists them)\n";
        ::exit(2);
    }
    if (parser.isSet(delay)) {
        bool ok = false;
        const int ms = parser.value(delay).toInt(&ok);
        // Zero is a valid wait. toInt() clears ok for an empty text, an overflow or trailing
        // letters, as in "500ms".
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

// The first question found in argv wins. A number is the exit status for main(): 0 when answered,
// 2 when the scene's name is absent or unknown. An empty result means a normal start.
std::optional<int> ProgramOptions::answerSceneQuestions(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--list-scenes") {
            QTextStream out(stdout);
            for (const QString &name : Scenes::names())
                out << name << '\n';
            return 0;
        }
        // Both spellings are taken: "--scene-needs=x" is cut after its first '=', and
        // "--scene-needs x" uses the next argument, whatever that is.
        const bool needsWithValue = argument.startsWith("--scene-needs=");
        if (argument != "--scene-needs" && !needsWithValue)
            continue;
        if (!needsWithValue && i + 1 >= argc) {
            QTextStream(stderr) << "qorvel: --scene-needs wants a scene's name\n";
            return 2;
        }
        const QString name = needsWithValue ? QString::fromLocal8Bit(argument.mid(argument.indexOf('=') + 1))
                                            : QString::fromLocal8Bit(argv[i + 1]);
        const Scene *scene = Scenes::find(name);
        if (!scene) {
            QTextStream(stderr) << "qorvel: no scene \"" << name << "\" (--list-scenes lists them)\n";
            return 2;
        }
        QTextStream(stdout) << Scenes::needs(*scene);
        return 0;
    }
    return std::nullopt;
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
        // Read in one go because files under /proc report a size of 0, which defeats a loop on
        // atEnd(). A line such as "VmRSS:   51200 kB" simplifies to three words, and the second is
        // the number.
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
    // Each thread has a folder here, and its comm file holds its name. Underscores keep a name one
    // word in the report, and equal names share a count: four threads called "Pool Worker" give
    // "Pool_Workerx4". A thread that ends before its file is opened is left out.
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

// The window as the shopper sees it: with the program's own windows that stand over it
// (a gateway's payment window), each where it stands, framed as a window is.
QPixmap pictureOf(QWidget &root)
{
    QPixmap picture = root.grab();
    QPainter painter(&picture);
    // Both geometries are in screen coordinates without the window frame, so their difference is
    // the place in the picture: a root at (100, 50) and a window at (130, 90) give (30, 40). What
    // lies beyond the root's edge is cut off.
    const QPoint origin = root.geometry().topLeft();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Takes only visible windows whose parent sits directly in the root; a window opened from
        // another such window is left out.
        if (window == &root || !window->isVisible() || !window->parentWidget() || window->parentWidget()->window() != &root)
            continue;
        const QRect box(window->geometry().topLeft() - origin, window->size());
        // Fills one pixel more on each side than the window covers, which leaves a thin frame once
        // the window is drawn over it.
        painter.fillRect(box.adjusted(-1, -1, 1, 1), QColor(0, 0, 0, 110));
        painter.drawPixmap(box.topLeft(), window->grab());
    }
    return picture;
}

} // namespace

// The timers and connections made here have the root as parent or context, so they end with it and
// the references their lambdas hold stay valid.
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
            // Stopped so that the report is scheduled once. The timer is still emitting its signal
            // here, so it must be deleted later, not at once.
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
        // Quits once every named milestone has been reached, whatever their order.
        auto pending = std::make_shared<QSet<QString>>();
        for (const QString &name : startupTraceUntil.split(QLatin1Char(','), Qt::SkipEmptyParts))
            pending->insert(name.trimmed());
        QObject::connect(&StartupMilestones::instance(), &StartupMilestones::reached, &root,
                         [pending](const QString &name, qint64 ms) {
                             QTextStream(stdout) << "startup " << name << ' ' << ms << Qt::endl;
                             // remove() is true only for a name still awaited, so other milestones
                             // are printed but cannot quit, and an empty set does not quit at all.
                             // With "a,b", reaching b and then a quits at a. The zero timer
                             // matters because quit() has no effect before the event loop runs.
                             if (pending->remove(name) && pending->isEmpty())
                                 QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                         });
    }
    // A start without a scene builds no scene table.
    const Scene *scene = sceneName.isEmpty() ? nullptr : Scenes::find(sceneName);
    Scenes::setCustomer(sceneSignInPhone, sceneSignInPassword);
    if (screenshotPath.isEmpty() && !scene)
        return;
    // The scene opens once the splash has handed over to its first page (or shows its
    // retry view, for a scene that starts there); the picture is taken once the scene,
    // or without one that page, the retry view or the start-up's error, has had its
    // time to settle.
    const QString path = screenshotPath;
    const int settle = screenshotDelayMs;
    // The last step of each route below. Without a path it does nothing, so a scene opened without
    // a picture leaves the program running; with one, the program ends with 0 if the file was
    // written and 1 if not. The path is captured by value because this runs after attach() has
    // returned.
    auto take = [&root, path] {
        if (path.isEmpty())
            return;
        const bool saved = pictureOf(root).save(path);
        QTextStream(saved ? stdout : stderr) << (saved ? "saved " : "could not save ") << path << Qt::endl;
        QCoreApplication::exit(saved ? 0 : 1);
    };
    auto *poll = new QTimer(&root);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &root, [&root, poll, take, settle, scene] {
        const Rest rest = restOf(root);
        if (rest == Rest::moving)
            return;
        // Stopped before the scene starts: play() continues through the event loop, and another
        // tick would start the scene a second time.
        poll->stop();
        poll->deleteLater();
        const Rest wanted = scene && scene->start == Scene::Start::splashRetry ? Rest::retryView : Rest::firstPage;
        // Without a scene, any resting place will do for the picture. A scene needs the one it
        // starts from; if the start-up rests elsewhere, the scene is skipped with a message and
        // the picture shows what is there.
        if (!scene || rest != wanted) {
            if (scene)
                QTextStream(stderr) << "qorvel: scene " << scene->name << " cannot open: the start-up stopped elsewhere"
                                    << Qt::endl;
            QTimer::singleShot(settle, &root, take);
            return;
        }
        QCoro::connect(Scenes::play(scene, root.navigator()), &root, [&root, take, settle, scene](bool played) {
            // Fetched again when the scene ends, not captured before it, and a null navigator
            // prints an empty route name.
            Navigator *navigator = root.navigator();
            QTextStream(stdout) << "scene " << scene->name << (played ? " opened " : " stopped at ")
                                << (navigator ? navigator->topRouteName() : QString()) << Qt::endl;
            // The settling time counts from the scene's end, and a scene that stopped early gets
            // its picture as well.
            QTimer::singleShot(settle, &root, take);
        });
    });
    poll->start();
}
