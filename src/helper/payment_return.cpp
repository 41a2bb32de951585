/*
 * Reads a payment's outcome from the address a browser window is sent to. classify() first has
 * onBackend() compare the address with the base URL part by part, and only then searches it for
 * the outcome words. isNewUser() works on the raw text of an address and looks at a single query
 * parameter.
 */
#include "helper/payment_return.h"

#include <QStringList>

namespace {

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const int fallback = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    return url.port(fallback);
}

// The base URL's path as a prefix that ends at a "/" ("" and "/" both stand for the root).
QString pathPrefix(const QUrl &baseUrl)
{
    QString path = baseUrl.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

bool onBackend(const QUrl &url, const QUrl &baseUrl)
{
    if (!url.isValid() || !baseUrl.isValid() || url.host().isEmpty())
        return false;
    // An address with credentials before its host is never the backend's own return.
    if (!url.userInfo().isEmpty())
        return false;
    if (url.scheme().compare(baseUrl.scheme(), Qt::CaseInsensitive) != 0)
        return false;
    if (url.host().compare(baseUrl.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (portOf(url) != portOf(baseUrl) || portOf(url) < 0)
        return false;
    // With the closing "/" a base path "/api" takes in "/api/done" but not "/apidone". "/api"
    // itself lacks that slash, hence the second test at the end.
    const QString prefix = pathPrefix(baseUrl);
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    // The base path itself, or anything below it.
    return path.startsWith(prefix) || path + QLatin1Char('/') == prefix;
}

} // namespace

namespace PaymentReturn {

Outcome classify(const QUrl &url, const QUrl &baseUrl)
{
    if (!onBackend(url, baseUrl))
        return Outcome::none;
    // The "?" between the two keeps a word from forming across the join. The fragment is left out.
    const QString tested = url.path(QUrl::FullyEncoded) + QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    if (tested.contains(QLatin1String("success")))
        return Outcome::success;
    if (tested.contains(QLatin1String("fail")))
        return Outcome::fail;
    if (tested.contains(QLatin1String("cancel")))
        return Outcome::cancel;
    return Outcome::none;
}

bool isNewUser(const QString &url)
{
    const QStringList pieces = url.split(QLatin1Char('?'));
    if (pieces.size() < 2)
        return false;
    for (const QString &part : pieces[1].split(QLatin1Char('&'))) {
        const QStringList pair = part.split(QLatin1Char('='));
        // "new_user=1=2" splits into three pieces and is passed over, while a first "new_user=0"
        // ends the search even when "new_user=1" follows.
        if (pair.size() == 2 && pair[0] == QLatin1String("new_user"))
            return pair[1] == QLatin1String("1");
    }
    return false;
}

} // namespace PaymentReturn
