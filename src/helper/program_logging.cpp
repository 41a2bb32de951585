#include "helper/program_logging.h"

#include <QByteArray>

Q_LOGGING_CATEGORY(qorvelApi, "qorvel.api")
Q_LOGGING_CATEGORY(qorvelStartup, "qorvel.startup")
Q_LOGGING_CATEGORY(qorvelAccount, "qorvel.account")
Q_LOGGING_CATEGORY(qorvelSecrets, "qorvel.secrets")

namespace {

QtMessageHandler g_previousHandler = nullptr;

// Our lines are written as they always were, without the "qorvel.api: " that Qt's
// message pattern puts before a category's lines (it leaves out "default").
void writeWithoutOurCategory(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrncmp(context.category, "qorvel.", 7) == 0) {
        const QMessageLogContext plain(context.file, context.line, context.function, "default");
        g_previousHandler(type, plain, message);
        return;
    }
    g_previousHandler(type, context, message);
}

} // namespace

namespace ProgramLogging {

bool verboseRequested(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--verbose")
            return true;
    }
    return false;
}

QString rules(bool verbose)
{
#ifdef QT_NO_DEBUG
    if (verbose)
        return {};
    // Every category's debug and info lines: ours, the plain qDebug() lines ("default")
    // of the program and of the libraries it loads, and those of Qt's plugins that print
    // their debug lines unless told not to (the position plugins). Warnings and errors
    // stay visible everywhere.
    return QStringLiteral("*.debug=false\n"
                          "*.info=false\n");
#else
    Q_UNUSED(verbose);
    return {};
#endif
}

QByteArray webEngineFlags(const QByteArray &given, bool verbose)
{
    // A run that asks for the engine's lines, or names a level itself, keeps its own.
    if (rules(verbose).isEmpty() || given.contains("--log-level") || given.contains("--enable-logging"))
        return given;
    // Fatal lines only: the engine's processes write their graphics driver's failures
    // (and their fall back to software) to the terminal, which no user can act on. The
    // level goes on to the engine's own processes.
    return given.isEmpty() ? QByteArray("--log-level=3") : given + " --log-level=3";
}

void configure(int argc, char **argv)
{
    const bool verbose = verboseRequested(argc, argv);
    const QString filter = rules(verbose);
    if (!filter.isEmpty())
        QLoggingCategory::setFilterRules(filter);
    // Read when the web engine first loads, long after this.
    const QByteArray given = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray flags = webEngineFlags(given, verbose);
    if (flags != given)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    if (!g_previousHandler)
        g_previousHandler = qInstallMessageHandler(writeWithoutOurCategory);
}

} // namespace ProgramLogging
