#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// The one way out of the program to another one: a web page in the browser, a
// number in the telephone program, an address in the mail program. Only http, https,
// mailto and tel links leave; anything else (a file, a script, another program's
// scheme) is refused, whatever a configuration or a page hands us.
class UrlOpener final
{
public:
    // Hands a link to the system; false when the system cannot open it.
    using Handler = std::function<bool(const QUrl &)>;

    static bool isAllowed(const QUrl &url);
    // An http or https link with a host.
    static bool isWebLink(const QUrl &url);
    // False when the link is refused or the system cannot open it.
    static bool open(const QUrl &url);

    // "tel:" with the number, and "mailto:" with the bare address: a value that
    // carries "?", "#" or a header of its own stays part of the number or address.
    static QUrl telephone(const QString &number);
    static QUrl mail(const QString &address);

    // Replaces the system (tests capture what the program opens). An empty handler
    // brings the system back. Returns the handler it replaced.
    static Handler setHandler(Handler handler);
};
