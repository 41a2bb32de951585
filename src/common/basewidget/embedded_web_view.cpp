#include "common/basewidget/embedded_web_view.h"

#include "helper/program_module.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <unistd.h>

// Qt's own, exported by its GUI library: the graphics context that every context asking
// for sharing shares with.
QOpenGLContext *qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

QtMessageHandler g_handlerBefore = nullptr;

void dropLateAttributeNotice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set")))
        return;
    if (g_handlerBefore)
        g_handlerBefore(type, context, message);
}

// Qt warns that the attribute comes after the application, which is the point: the
// shared context it stands for was made just now, as Qt would have made it at the start.
// Nobody can act on that notice, so only that one line is held back, only here.
void shareContextsQuietly()
{
    g_handlerBefore = qInstallMessageHandler(dropLateAttributeNotice);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(g_handlerBefore);
    g_handlerBefore = nullptr;
}

// The web engine composes its pages in a graphics context shared with the application's.
// Qt makes that shared context when the application starts, if asked before it exists;
// under X that starts the GL driver on every start (more than 100 ms and a pool of
// threads with a software renderer) for the one part that needs it, loaded on first use.
// So it is made here, before the engine loads, as Qt would have made it.
void ensureSharedGraphicsContext()
{
    if (qt_gl_global_share_context() || !qApp)
        return;
    auto *context = new QOpenGLContext(qApp);
    if (!context->create()) {
        // No GL here (offscreen runs): the engine composes without sharing.
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
    shareContextsQuietly();
}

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
    ensureSharedGraphicsContext();
    return module().reasonWithout<EmbeddedWebViewFactory>(QStringLiteral("web view"));
}

EmbeddedWebViewFactory *EmbeddedWebViews::factory()
{
    if (!sandboxAllowsStart())
        return nullptr;
    ensureSharedGraphicsContext();
    return module().as<EmbeddedWebViewFactory>();
}
