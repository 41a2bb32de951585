#pragma once
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The in-app browser of a gateway's payment: a window of its own over the program's,
// which opens one address and then tells what the gateway does with it: each address
// its page starts to load, the load's progress, and its closing. The program's is the
// web view module's payment window (PaymentBrowsers::create); tests hand in their own.
class PaymentBrowser : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows the window and starts loading `address` in it.
    virtual void open(const QUrl &address) = 0;
    // Closes the window; closed() does not follow (the program knows it asked).
    virtual void close() = 0;
    // Brings the window back to the front (it may have gone behind the program's).
    virtual void raise() = 0;
    // True from open() until the window has closed.
    virtual bool isOpen() const = 0;

Q_SIGNALS:
    // The window's page is about to load `url`: the first page, a link, a form sent, a
    // redirect. Emitted before anything of that address loads; a receiver that closes
    // the window keeps it from loading.
    void pageStarted(const QUrl &url);
    void progressChanged(int percent);
    // The window went without the program asking: the shopper closed it (its close
    // button, the window manager, back at the start of its history) or its page's
    // renderer died.
    void closed();
};

namespace PaymentBrowsers {

using Factory = std::function<PaymentBrowser *(QWidget *owner)>;

// A browser whose window will stand over `owner`'s window (transient for it), owned
// by the caller. Null when no window can be had here: the web view module is missing,
// or the program runs as root with the web engine's sandbox on; `reason` then says why.
PaymentBrowser *create(QWidget *owner, QString *reason = nullptr);
// Tests hand in their own browsers; an empty factory brings the module's back. Returns
// the factory it replaced.
Factory setFactory(Factory factory);

} // namespace PaymentBrowsers
