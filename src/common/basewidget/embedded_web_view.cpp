#include "common/basewidget/embedded_web_view.h"

#include "helper/program_module.h"

#include <unistd.h>

namespace {

ProgramModule &module()
{
    // Kept loaded for the run: the engine, once started, cannot be started again.
    static ProgramModule webView(QStringLiteral("qorvel-web-view.so"));
    return webView;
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
    module().setPath(path);
}

QString EmbeddedWebViews::unavailableReason()
{
    if (!sandboxAllowsStart())
        return QStringLiteral("running as root with the web engine's sandbox on");
    if (module().as<EmbeddedWebViewFactory>())
        return QString();
    return module().instance() ? QStringLiteral("the module offers no web view") : module().errorString();
}

EmbeddedWebViewFactory *EmbeddedWebViews::factory()
{
    if (!sandboxAllowsStart())
        return nullptr;
    return module().as<EmbeddedWebViewFactory>();
}
