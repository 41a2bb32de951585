// The sample shop: a shop backend with data of its own (tools/sample_backend/data,
// written by make_data.py), so the program shows a working shop on a machine that has
// no backend of its own.
//
//   qorvel_sample_backend [--port N] [--data DIR] [--point-program] [--maintenance] [--state FILE]
//                         [--active-theme NAME] [--shipping-method NAME]
//                         [--currency-symbol TEXT] [--currency-position left|right]
//
// --point-program writes this server's address into the program's settings file,
// unless the user has configured a backend of their own there. --maintenance puts the
// shop under maintenance for the customer program. --state keeps the accounts and the
// tokens issued in FILE, so they outlive a run. --active-theme (or --theme) picks the
// configuration's "active_theme", the home layout the program shows (default "default").
// --shipping-method serves the configuration's "shipping_method" ("inhouse_shipping":
// the shop ships the whole order; the data file's "sellerwise_shipping" otherwise).
// --currency-symbol gives the shop's own currency another symbol ("د.ع") and
// --currency-position puts it on that side of the number ("currency_symbol_position"):
// only what is written around the amounts changes, never the amounts.
//
// Each feature registers its answers from its own module (sample_modules.h).
#include "data/local/settings_store.h"
#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_shop.h"
#include "utill/app_constants.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

void pointProgramAt(const QString &baseUrl)
{
    SettingsStore settings(SettingsStore::defaultPath());
    const QString key = QString::fromLatin1(AppConstants::baseUrlKey);
    const bool own = settings.containsKey(key) && !settings.getBool(QStringLiteral("backend/sample")).value_or(false);
    if (own) {
        QTextStream(stderr) << "sample backend: the program keeps its configured backend "
                            << settings.getString(key).value_or(QString()) << "\n";
        return;
    }
    settings.setString(key, baseUrl);
    settings.setBool(QStringLiteral("backend/sample"), true);
    settings.sync();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("The shop's data folder."),
                                  QStringLiteral("folder"), QStringLiteral(QORVEL_SAMPLE_DATA_DIR));
    QCommandLineOption pointOption(QStringLiteral("point-program"),
                                   QStringLiteral("Point the program's settings at this server."));
    QCommandLineOption maintenanceOption(QStringLiteral("maintenance"),
                                         QStringLiteral("Report the shop as under maintenance."));
    QCommandLineOption stateOption(QStringLiteral("state"),
                                   QStringLiteral("Keep accounts and issued tokens in this JSON file."),
                                   QStringLiteral("file"));
    QCommandLineOption themeOption(QStringList{QStringLiteral("active-theme"), QStringLiteral("theme")},
                                   QStringLiteral("Serve this \"active_theme\" (default, theme_aster, theme_fashion...)."),
                                   QStringLiteral("name"), QStringLiteral("default"));
    QCommandLineOption shippingOption(QStringLiteral("shipping-method"),
                                      QStringLiteral("Serve this \"shipping_method\" (sellerwise_shipping, inhouse_shipping)."),
                                      QStringLiteral("name"));
    QCommandLineOption symbolOption(QStringLiteral("currency-symbol"),
                                    QStringLiteral("Write the shop's own currency with this symbol (\"د.ع\")."),
                                    QStringLiteral("text"));
    QCommandLineOption positionOption(QStringLiteral("currency-position"),
                                      QStringLiteral("Serve this \"currency_symbol_position\" (left, right)."),
                                      QStringLiteral("side"));
    parser.addOptions({portOption, dataOption, pointOption, maintenanceOption, stateOption, themeOption, shippingOption,
                       symbolOption, positionOption});
    parser.process(app);
    const QString position = parser.value(positionOption);
    if (!position.isEmpty() && position != QLatin1String("left") && position != QLatin1String("right")) {
        QTextStream(stderr) << "sample backend: --currency-position is left or right, not " << position << "\n";
        return 2;
    }
    if (parser.isSet(symbolOption) && parser.value(symbolOption).trimmed().isEmpty()) {
        QTextStream(stderr) << "sample backend: --currency-symbol wants a text\n";
        return 2;
    }

    FakeBackend backend(parser.value(dataOption));
    if (!backend.start(quint16(parser.value(portOption).toUInt()))) {
        QTextStream(stderr) << "sample backend: cannot listen on 127.0.0.1\n";
        return 1;
    }
    SampleShop::Options options;
    options.maintenance = parser.isSet(maintenanceOption);
    options.stateFile = parser.value(stateOption);
    options.theme = parser.value(themeOption);
    options.shippingMethod = parser.value(shippingOption);
    options.currencySymbol = parser.value(symbolOption);
    options.currencyPosition = position;
    SampleShop shop(backend, parser.value(dataOption), options);

    registerSampleShop(backend, shop);

    QTextStream(stdout) << backend.baseUrl() << Qt::endl;
    if (parser.isSet(pointOption))
        pointProgramAt(backend.baseUrl());
    return app.exec();
}
