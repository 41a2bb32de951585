#pragma once
#include "helper/json_reader.h"
#include <QByteArray>
#include <QList>
#include <QPair>

using HeaderList = QList<QPair<QByteArray, QByteArray>>;
using QueryParams = QList<QPair<QString, QString>>;

// A completed HTTP exchange as the program sees it.
struct HttpResponse
{
    int statusCode = 0;
    HeaderList headers;
    // JSON bodies parsed; any other body as a document holding its text.
    JsonDocument data;
    bool isJsonBody = false;
    // The body as received (what the cache stores).
    QByteArray rawBody;
    QByteArray contentType;
    // The "lang" the request went out with: the language of the shop's texts in the
    // answer (empty for an answer made here).
    QByteArray requestLanguage;

    // An answer made here rather than received: `body` as the JSON body.
    void setJsonBody(const Json &body);

    // Each header name mapped to the list of its values, as the cache stores it.
    Json headersJson() const;
    // True for HTML pages (proxy and server error pages), whose text is no message.
    bool isHtmlBody() const;
};

// The failure kinds the transport reports, plus `other` for everything else
// (format failures and the like), which carries its type's name.
enum class DioFailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown,
    other,
};

struct DioFailure
{
    DioFailureKind kind = DioFailureKind::unknown;
    std::optional<HttpResponse> response; // set for badResponse
    QString typeName;                     // the failure's type, for diagnostics
    QString message;
};

struct DioResult
{
    std::optional<HttpResponse> response;
    std::optional<DioFailure> failure;
    // The session's era when the request started (SessionEra), set by the transport:
    // an answer of an era gone by belongs to someone who left. None for a result made
    // here (it counts as the present's).
    std::optional<quint64> sessionEra;

    bool ok() const { return response.has_value(); }
    static DioResult success(HttpResponse r) { return {std::move(r), std::nullopt, std::nullopt}; }
    static DioResult failed(DioFailure f) { return {std::nullopt, std::move(f), std::nullopt}; }
};

// Percent-encodes a query so that no value can add parameters or change its meaning
// ("+" is sent as %2B, "&" and "#" are escaped).
QString encodeQuery(const QueryParams &query);
// Appends key=value (encoded) to a path that may already carry a query.
QString appendQuery(const QString &path, const QueryParams &query);
