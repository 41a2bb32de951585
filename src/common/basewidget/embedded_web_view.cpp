#include "common/basewidget/embedded_web_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <unistd.h>

namespace {

struct PluginState
{
    QString path;
    bool tried = false;
    EmbeddedWebViewFactory *factory = nullptr;
    QString reason;
};

PluginState &state()
{
    static PluginState s;
    return s;
}

QString defaultPluginPath()
{
    const QString name = QStringLiteral("qorvel-web-view.so");
    const QDir here(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(here.filePath(name)))
        return here.filePath(name);
    // Tests run from a folder below the program's.
    return QDir(here.filePath(QStringLiteral(".."))).absoluteFilePath(name);
}

} // namespace

bool EmbeddedWebViews::sandboxAllowsStart()
{
    if (::geteuid() != 0)
        return true;
    // As root the engine's sandbox refuses to run. Only the one who starts the program
    // may turn the sandbox off; the program never does it by itself.
    if (qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 1)
        return true;
    return qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

void EmbeddedWebViews::setPluginPath(const QString &path)
{
    PluginState &s = state();
    if (s.factory)
        return;
    s.path = path;
    s.tried = false;
}

QString EmbeddedWebViews::unavailableReason()
{
    factory();
    return state().reason;
}

EmbeddedWebViewFactory *EmbeddedWebViews::factory()
{
    PluginState &s = state();
    if (!sandboxAllowsStart()) {
        s.reason = QStringLiteral("running as root with the web engine's sandbox on");
        return nullptr;
    }
    if (s.tried)
        return s.factory;
    s.tried = true;
    // Kept loaded for the run: the engine, once started, cannot be started again.
    auto *loader = new QPluginLoader(s.path.isEmpty() ? defaultPluginPath() : s.path, qApp);
    QObject *instance = loader->instance();
    s.factory = qobject_cast<EmbeddedWebViewFactory *>(instance);
    s.reason = s.factory ? QString() : loader->errorString();
    return s.factory;
}
