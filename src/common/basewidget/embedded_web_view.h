#pragma once
#include <QIcon>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

class QWidget;

// What a page embedded in a view may do: load its one address, and hand every other
// navigation and new window to the program (which sends links to the browser).
struct EmbeddedWebViewOptions
{
    // The only page the view loads itself.
    QUrl address;
    // Navigations away from the address and windows the page opens.
    std::function<void(const QUrl &)> openOutside;
    // The address has loaded (true) or failed to (false).
    std::function<void(bool)> loaded;
    // Sees every request the page makes before it goes out and says where it goes:
    // the same address, another one, or an empty one to block it. None: all go.
    std::function<QUrl(const QUrl &)> routeRequest;
};

// A gateway's page in a window of its own: it goes wherever the gateway sends it on the
// web, and the program hears of every page before it loads. The program's own texts
// and icons come with the options (the module knows no translation).
struct PaymentWindowOptions
{
    QUrl address;
    // The window's title until the page names itself.
    QString title;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // The tool bar's buttons: their icons and what they say (tool tips).
    QIcon backIcon, forwardIcon, reloadIcon, closeIcon;
    QString backText, forwardText, reloadText, closeText;
    // The main frame is about to go to an address (the first page, a link, a form, a
    // redirect, a window the page opened): true lets it load. Only http and https come
    // here; mailto and tel go to openOutside, and any other scheme is refused.
    std::function<bool(const QUrl &)> navigating;
    std::function<void(const QUrl &)> openOutside;
    // The load's progress, 0 to 100.
    std::function<void(int)> progress;
    // The window has closed: its close button, the window manager, the back button at
    // the start of its history, the page's renderer gone, or the program's close().
    std::function<void()> closed;
};

// The web engine lives in a plugin of its own (a large module that a start never
// loads); this is what the program asks of it.
class EmbeddedWebViewFactory
{
public:
    virtual ~EmbeddedWebViewFactory() = default;
    // A view that has started loading options.address in a profile that keeps nothing
    // on disk and may read no local file.
    virtual QWidget *create(const EmbeddedWebViewOptions &options, QWidget *parent) = 0;
    // A top-level window, transient for `transientParent`'s window and laid over it, with
    // a tool bar (back, forward, reload, the read-only address, close) and a progress
    // bar over the page. It has started loading options.address, shown, in a profile of
    // its own that keeps nothing on disk and may read no local file. Back goes back in
    // the page's history, or closes the window at its start; a window the page asks for
    // loads in this one; a certificate the engine doubts is refused. The caller owns it:
    // close() closes it, deleting it closes it too.
    virtual QWidget *createPaymentWindow(const PaymentWindowOptions &options, QWidget *transientParent) = 0;
};

#define QorvelEmbeddedWebViewFactory_iid "org.qorvel.EmbeddedWebViewFactory/2"
Q_DECLARE_INTERFACE(EmbeddedWebViewFactory, QorvelEmbeddedWebViewFactory_iid)

// Finds and loads the plugin on first use.
namespace EmbeddedWebViews {
// Null when the web engine cannot run here: the plugin is missing, or the program runs
// as root, where the engine's sandbox refuses to start unless told to do without it.
EmbeddedWebViewFactory *factory();
// Why factory() is null, in words for the log ("" while it is not).
QString unavailableReason();
// Where the plugin is looked for (tests point this at the build folder).
void setPluginPath(const QString &path);
// Whether the engine may start in this process as it stands.
bool sandboxAllowsStart();
} // namespace EmbeddedWebViews
