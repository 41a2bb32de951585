// The sample shop: the test backend serving the fixture data, so the program shows a
// working shop on a machine that has no backend of its own.
//
//   qorvel_sample_backend [--port N] [--point-program] [--maintenance]
//
// --point-program writes this server's address into the program's settings file,
// unless the user has configured a backend of their own there. --maintenance puts the
// shop under maintenance for the customer program.
#include "fake_backend.h"
#include "data/local/settings_store.h"
#include "utill/app_constants.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption pointOption(QStringLiteral("point-program"),
                                   QStringLiteral("Point the program's settings at this server."));
    parser.addOption(portOption);
    parser.addOption(pointOption);
    QCommandLineOption maintenanceOption(QStringLiteral("maintenance"),
                                         QStringLiteral("Report the shop as under maintenance."));
    parser.addOption(maintenanceOption);
    parser.process(app);

    FakeBackend backend;
    if (!backend.start(quint16(parser.value(portOption).toUInt()))) {
        QTextStream(stderr) << "sample backend: cannot listen on 127.0.0.1\n";
        return 1;
    }
    if (parser.isSet(maintenanceOption)) {
        backend.on("GET", QStringLiteral("/api/v1/config"), [](const RecordedRequest &) {
            auto config = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
            if (config.is_object()) {
                config["maintenance_mode"]["maintenance_status"] = 1;
                config["maintenance_mode"]["selected_maintenance_system"]["user_app"] = 1;
            }
            return FakeResponse::json(config);
        });
    }
    // The sample shop's pictures are fixtures too; their URLs point at this server.
    QTextStream out(stdout);
    out << backend.baseUrl() << Qt::endl;

    if (parser.isSet(pointOption)) {
        SettingsStore settings(SettingsStore::defaultPath());
        const QString key = QString::fromLatin1(AppConstants::baseUrlKey);
        const bool own = settings.containsKey(key) && !settings.getBool(QStringLiteral("backend/sample")).value_or(false);
        if (own) {
            QTextStream(stderr) << "sample backend: the program keeps its configured backend "
                                << settings.getString(key).value_or(QString()) << "\n";
        } else {
            settings.setString(key, backend.baseUrl());
            settings.setBool(QStringLiteral("backend/sample"), true);
            settings.sync();
        }
    }
    return app.exec();
}
