/*
 * Checks a link's scheme and content, then hands it to the replacement handler if one is set,
 * otherwise to the desktop. The check comes first, so a replacement handler sees only links that
 * passed it.
 */
#include "helper/url_opener.h"

#include <QDebug>
#include <QDesktopServices>

namespace {

UrlOpener::Handler &handler()
{
    static UrlOpener::Handler current;
    return current;
}

} // namespace

bool UrlOpener::isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool UrlOpener::isAllowed(const QUrl &url)
{
    if (isWebLink(url))
        return true;
    // These schemes have no host: in "tel:123" the number is the path, so a blank path means there
    // is nothing to call or write to.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
        && !url.path().trimmed().isEmpty();
}

bool UrlOpener::open(const QUrl &url)
{
    if (!isAllowed(url)) {
        qDebug().noquote() << "Refused to open a link of scheme" << url.scheme();
        return false;
    }
    if (const Handler &current = handler())
        return current(url);
    return QDesktopServices::openUrl(url);
}

QUrl UrlOpener::telephone(const QString &number)
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // DecodedMode takes the text literally: a "%" typed in the number is itself encoded instead of
    // starting an escape.
    url.setPath(number.trimmed(), QUrl::DecodedMode);
    return url;
}

QUrl UrlOpener::mail(const QString &address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed(), QUrl::DecodedMode);
    return url;
}

UrlOpener::Handler UrlOpener::setHandler(Handler replacement)
{
    Handler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}
