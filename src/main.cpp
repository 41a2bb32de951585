#include "app_context.h"
#include "app_root.h"
#include "di_container.h"
#include "helper/startup_milestones.h"
#include "program_options.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The start-up milestones count from here.
    StartupMilestones::instance();
    // The FFmpeg media backend decodes the launch video with what Debian installs.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvel"));
    QApplication::setOrganizationName(QStringLiteral("Qorvel"));
    const ProgramOptions options = ProgramOptions::parse(app);
    int status = 0;
    {
        AppBootstrapOptions bootstrap;
        bootstrap.launchVideo = options.launchVideo;
        AppBootstrap root(bootstrap);
        options.attach(root);
        root.show();
        status = app.exec();
    }
    // Controllers and services are QObjects and sockets: they go while the
    // application object still exists, not among the static destructors.
    navigatorKey.reset();
    sl.reset();
    return status;
}
