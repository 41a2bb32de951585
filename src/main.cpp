#include "app_context.h"
#include "app_root.h"
#include "di_container.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The FFmpeg media backend decodes the launch video with what Debian installs.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvel"));
    QApplication::setOrganizationName(QStringLiteral("Qorvel"));
    int status = 0;
    {
        AppBootstrap root;
        root.show();
        status = app.exec();
    }
    // Controllers and services are QObjects and sockets: they go while the
    // application object still exists, not among the static destructors.
    navigatorKey.reset();
    sl.reset();
    return status;
}
