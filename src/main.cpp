#include "app_context.h"
#include "app_root.h"
#include "common/basewidget/network_image_cache.h"
#include "data/local/cache_response.h"
#include "features/splash/widgets/brand_launch_poster.h"
#include "helper/decoder_session.h"
#include "helper/startup_memory.h"
#include "helper/program_logging.h"
#include "helper/runtime_folder.h"
#include "helper/startup_milestones.h"
#include "program_options.h"
#include "service_locator.h"
#include "theme/app_fonts.h"

#include <QApplication>
#include <QTimer>
#include <chrono>

namespace {
// About what the UI thread puts on the heap up to the first dashboard. Mapping more ahead
// costs more than it saves: the mapping thread slows the UI thread's own page faults
// while it runs (measured: 24 MB ahead started about 5 ms later than 8 to 12 MB).
constexpr std::size_t kStartupHeap = 10 * 1024 * 1024;
} // namespace

int main(int argc, char *argv[])
{
    // Questions about the scenes need no window (the screenshot script asks them).
    if (const std::optional<int> answered = ProgramOptions::answerSceneQuestions(argc, argv))
        return *answered;
    // A normal start prints only what the user must act on (--verbose: everything).
    ProgramLogging::configure(argc, argv);
    RuntimeFolder::provideIfMissing();
    // The start-up's heap, mapped ahead on a thread of its own (see StartupMemory).
    StartupMemory::prepare(kStartupHeap);
    AppFonts::prepareSystemFonts();
    // The start-up milestones count from here.
    StartupMilestones::instance();
    QCoreApplication::setApplicationName(QStringLiteral("Qorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
    // The web engine's shared graphics context is made when the engine is first loaded
    // (EmbeddedWebViews), not by the application at start.
    QApplication app(argc, argv);
    // The launch video is decoded by a program of its own, installed beside this one.
    DecoderSession::setDecoderProgram(QCoreApplication::applicationDirPath()
                                      + QStringLiteral("/qorvel-video-decoder"));
    const ProgramOptions options = ProgramOptions::parse(app);
    NetworkImageCache::prepareDecoders();
    // The program's fonts go in before any text is measured: every font added later
    // throws away all the fonts matched so far, and they are matched again.
    AppFonts::loadApplicationFonts();
    // The first frame's picture is decoded and masked while the window is set up (after
    // the options, which may end the program here).
    BrandLaunchPoster::prepare(AppBootstrap::initialSize(), app.devicePixelRatio());
    int status = 0;
    {
        AppBootstrapOptions bootstrap;
        bootstrap.launchVideo = options.launchVideo;
        AppBootstrap root(bootstrap);
        options.attach(root);
        // Bounding the response cache reads its whole table: that waits until the first
        // page is up, and runs on the cache's own thread.
        QObject::connect(&root, &AppBootstrap::ready, &root, [] {
            QTimer::singleShot(std::chrono::seconds(5), qApp, [] {
                QCoro::Task<int> trimmed = database().trim();
                Q_UNUSED(trimmed);
                StartupMemory::release();
            });
        });
        root.open();
        status = app.exec();
    }
    // Controllers and services are QObjects and sockets: they go while the
    // application object still exists, not among the static destructors.
    navigatorKey.reset();
    sl.reset();
    BrandLaunchPoster::finishPreparing();
    return status;
}
