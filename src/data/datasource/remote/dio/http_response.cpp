/*
 * Turns HTTP answers and queries into the shapes the rest of the program uses. Header lists become
 * a JSON map, and a body made locally fills the same fields as a received one. Queries are escaped
 * by encodeQuery before appendQuery joins them to a path.
 */
#include "data/datasource/remote/dio/http_response.h"
#include "helper/json_full.h"
#include <QUrl>

Json HttpResponse::headersJson() const
{
    Json map = Json::object();
    for (const auto &[name, value] : headers) {
        const std::string key = name.toLower().toStdString();
        if (!map.contains(key))
            map[key] = Json::array();
        // Through QString: stray bytes must not make the map unwritable as JSON.
        map[key].push_back(QString::fromUtf8(value).toStdString());
    }
    return map;
}

void HttpResponse::setJsonBody(const Json &body)
{
    // Invalid UTF-8 in a string is replaced here, where the default handler would throw. The
    // document is then parsed from these bytes, so rawBody and data agree.
    rawBody = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    data = JsonDocument::parse(rawBody).value_or(JsonDocument());
    isJsonBody = true;
    contentType = QByteArrayLiteral("application/json");
}

bool HttpResponse::isHtmlBody() const
{
    if (contentType.toLower().contains("text/html"))
        return true;
    const QByteArray head = rawBody.left(256).trimmed().toLower();
    return head.startsWith("<!doctype html") || head.startsWith("<html");
}

QString encodeQuery(const QueryParams &query)
{
    QStringList parts;
    parts.reserve(query.size());
    for (const auto &[key, value] : query)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(value));
    return parts.join(QLatin1Char('&'));
}

QString appendQuery(const QString &path, const QueryParams &query)
{
    if (query.isEmpty())
        return path;
    // "/a" gets "?", "/a?x=1" gets "&", and "/a?" or "/a?x=1&" needs no separator.
    QString sep = QStringLiteral("?");
    if (path.contains(QLatin1Char('?')))
        sep = (path.endsWith(QLatin1Char('?')) || path.endsWith(QLatin1Char('&'))) ? QString() : QStringLiteral("&");
    return path + sep + encodeQuery(query);
}
