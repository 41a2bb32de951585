#include "app_root.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The FFmpeg media backend decodes the launch video with what Debian installs.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvel"));
    QApplication::setOrganizationName(QStringLiteral("Qorvel"));
    AppBootstrap root;
    root.show();
    return app.exec();
}
