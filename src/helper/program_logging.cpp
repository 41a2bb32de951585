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
    // "default" holds the plain qDebug() lines of the program and of the libraries it
    // loads; warnings and errors stay visible everywhere.
    return QStringLiteral("qorvel.*.debug=false\n"
                          "qorvel.*.info=false\n"
                          "default.debug=false\n");
#else
    Q_UNUSED(verbose);
    return {};
#endif
}

void configure(int argc, char **argv)
{
    const QString filter = rules(verboseRequested(argc, argv));
    if (!filter.isEmpty())
        QLoggingCategory::setFilterRules(filter);
    if (!g_previousHandler)
        g_previousHandler = qInstallMessageHandler(writeWithoutOurCategory);
}

} // namespace ProgramLogging
