#pragma once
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

// The web engine lives in a plugin of its own (a large module that a start never
// loads); this is what the program asks of it.
class EmbeddedWebViewFactory
{
public:
    virtual ~EmbeddedWebViewFactory() = default;
    // A view that has started loading options.address in a profile that keeps nothing
    // on disk and may read no local file.
    virtual QWidget *create(const EmbeddedWebViewOptions &options, QWidget *parent) = 0;
};

#define QorvelEmbeddedWebViewFactory_iid "org.qorvel.EmbeddedWebViewFactory/1"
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
