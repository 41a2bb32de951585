#include "data/datasource/remote/dio/http_transport.h"
#include "data/datasource/remote/dio/transport_reachability.h"

#include <QCoro/QCoroSignal>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {

struct Phases
{
    std::optional<DioFailureKind> timedOut;
    bool connected = false;
    bool sent = false;
};

DioFailure failure(DioFailureKind kind, const QString &message, QString typeName = QStringLiteral("DioException"))
{
    DioFailure f;
    f.kind = kind;
    f.message = message;
    f.typeName = std::move(typeName);
    return f;
}

bool isTransportError(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return true;
    default:
        return false;
    }
}

// Errors Qt raises for an HTTP status it received; the response itself is intact.
bool isStatusError(QNetworkReply::NetworkError e)
{
    return e == QNetworkReply::NoError
        || (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
        || e == QNetworkReply::ProtocolInvalidOperationError
        || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

// A value with a line break would end the header early and let the rest of the value
// pose as headers of its own.
QByteArray headerSafe(QByteArray value)
{
    value.replace('\r', QByteArray());
    value.replace('\n', QByteArray());
    return value;
}

DioFailure timeoutFailure(DioFailureKind kind)
{
    switch (kind) {
    case DioFailureKind::connectionTimeout: return failure(kind, QStringLiteral("The connection timed out"));
    case DioFailureKind::sendTimeout: return failure(kind, QStringLiteral("Sending the request timed out"));
    default: return failure(DioFailureKind::receiveTimeout, QStringLiteral("Receiving the response timed out"));
    }
}

HeaderList headersOf(const QNetworkReply &reply)
{
    HeaderList headers;
    for (const auto &pair : reply.rawHeaderPairs())
        headers.append(pair);
    return headers;
}

} // namespace

bool bodyMatchesAnnouncedLength(QNetworkReply &reply)
{
    // A connection that closes in the middle of the body usually ends the reply with
    // RemoteHostClosedError, but not always: Qt resends the request after an early
    // close and, under load, has been seen to finish with no error and a body that is
    // not the announced one. Qt drops Content-Length when it decompresses a body, so
    // the header is only there when the bytes are the ones it counts.
    if (reply.operation() == QNetworkAccessManager::HeadOperation)
        return true;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 204 || status == 304 || (status >= 100 && status < 200))
        return true;
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid())
        return true;
    return reply.bytesAvailable() == announced.toLongLong();
}

std::optional<DioFailure> transportFailureOf(const QNetworkReply &reply)
{
    const auto error = reply.error();
    const QVariant statusAttr = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (statusAttr.isValid() && isStatusError(error))
        return std::nullopt;
    if (error == QNetworkReply::OperationCanceledError)
        return failure(DioFailureKind::cancel, reply.errorString());
    if (error == QNetworkReply::SslHandshakeFailedError)
        return failure(DioFailureKind::badCertificate, reply.errorString());
    if (isTransportError(error))
        return failure(DioFailureKind::connectionError, reply.errorString());
    // The server was reached and dropped the connection (before answering or in the
    // middle of the body): the network is fine, the exchange is broken.
    if (error == QNetworkReply::RemoteHostClosedError)
        return failure(DioFailureKind::unknown, reply.errorString());
    if (error == QNetworkReply::TimeoutError)
        return failure(DioFailureKind::receiveTimeout, reply.errorString());
    return failure(DioFailureKind::unknown, reply.errorString());
}

DioResult resultOfReply(QNetworkReply &reply)
{
    if (auto transportFailure = transportFailureOf(reply))
        return DioResult::failed(std::move(*transportFailure));
    if (!bodyMatchesAnnouncedLength(reply))
        return DioResult::failed(failure(DioFailureKind::unknown, QStringLiteral("The response body was cut short")));
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const HeaderList headers = headersOf(reply);
    const QByteArray body = reply.readAll();
    const bool accepted = status >= 200 && status <= 299;
    auto response = readResponse(status, headers, body);
    if (!response) {
        if (accepted)
            return DioResult::failed(failure(DioFailureKind::other, QStringLiteral("Unable to process the data"),
                                             QStringLiteral("FormatException")));
        // The status alone says what went wrong; a broken body must not hide it
        // (a 401 still ends the session).
        response = readResponse(status, headers, QByteArray());
        response->rawBody = body;
        response->data = JsonDocument();
    }
    if (accepted)
        return DioResult::success(std::move(*response));
    DioFailure f = failure(DioFailureKind::badResponse, QStringLiteral("The request failed with status %1").arg(status));
    f.response = std::move(*response);
    return DioResult::failed(std::move(f));
}

HttpTransport::HttpTransport() = default;
HttpTransport::~HttpTransport() = default;

QNetworkAccessManager *HttpTransport::networkManager()
{
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager();
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return m;
    }();
    return manager;
}

QUrl HttpTransport::urlFor(const QString &path) const
{
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return QUrl(path, QUrl::StrictMode);
    return QUrl(m_baseUrl + path, QUrl::TolerantMode);
}

std::optional<HttpResponse> readResponse(int status, const HeaderList &headers, const QByteArray &body)
{
    HttpResponse r;
    r.statusCode = status;
    r.headers = headers;
    r.rawBody = body;
    for (const auto &[name, value] : headers)
        if (name.compare("content-type", Qt::CaseInsensitive) == 0)
            r.contentType = value;
    if (r.contentType.toLower().contains("json") && !body.trimmed().isEmpty()) {
        // Malformed text, or nesting deeper than the reader takes, is no answer.
        std::optional<JsonDocument> parsed = JsonDocument::parse(body);
        if (!parsed)
            return std::nullopt;
        r.data = std::move(*parsed);
        r.isJsonBody = true;
    } else {
        // Bytes that are not UTF-8 become replacement characters: a text value is UTF-8.
        const QByteArray text = body.isValidUtf8() ? body : QString::fromUtf8(body).toUtf8();
        r.data = JsonDocument::ofText(std::string_view(text.constData(), size_t(text.size())));
    }
    return r;
}

QCoro::Task<DioResult> HttpTransport::request(QByteArray method, QString path, std::optional<QByteArray> body)
{
    RequestOptions options{method, path, m_headers, body.value_or(QByteArray())};
    for (auto &i : m_interceptors)
        i->onRequest(options);

    QNetworkRequest request(urlFor(options.path));
    for (const auto &[name, value] : options.headers)
        request.setRawHeader(name, headerSafe(value));

    QNetworkReply *reply = body ? networkManager()->sendCustomRequest(request, options.method, options.body)
                                : networkManager()->sendCustomRequest(request, options.method);

    auto phases = std::make_shared<Phases>();
    QPointer<QNetworkReply> guard(reply);
    auto expire = [guard, phases](DioFailureKind kind) {
        if (!guard || guard->isFinished() || phases->timedOut)
            return;
        phases->timedOut = kind;
        guard->abort();
    };

    auto *connectTimer = new QTimer(reply);
    auto *sendTimer = new QTimer(reply);
    auto *receiveTimer = new QTimer(reply);
    for (QTimer *t : {connectTimer, sendTimer, receiveTimer})
        t->setSingleShot(true);
    connectTimer->setInterval(m_limits.connect);
    sendTimer->setInterval(m_limits.send);
    receiveTimer->setInterval(m_limits.receive);
    QObject::connect(connectTimer, &QTimer::timeout, reply, [expire] { expire(DioFailureKind::connectionTimeout); });
    QObject::connect(sendTimer, &QTimer::timeout, reply, [expire] { expire(DioFailureKind::sendTimeout); });
    QObject::connect(receiveTimer, &QTimer::timeout, reply, [expire] { expire(DioFailureKind::receiveTimeout); });

    auto markConnected = [=] {
        if (phases->connected)
            return;
        phases->connected = true;
        connectTimer->stop();
        if (!phases->sent)
            sendTimer->start();
    };
    auto markSent = [=] {
        markConnected();
        if (phases->sent)
            return;
        phases->sent = true;
        sendTimer->stop();
        receiveTimer->start();
    };
    auto markReceiving = [=] {
        markSent();
        receiveTimer->start();
    };
    // requestSent comes once the head is written, before any body: a request with a
    // body is sent when its last byte has gone out.
    const bool hasBody = !options.body.isEmpty();
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [=](qint64 sentBytes, qint64 totalBytes) {
        if (sentBytes <= 0)
            return;
        markConnected();
        if (totalBytes > 0 && sentBytes >= totalBytes)
            markSent();
        else if (!phases->sent)
            sendTimer->start();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [=] {
        if (hasBody)
            markConnected();
        else
            markSent();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, markReceiving);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, markReceiving);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [=](qint64 received, qint64) {
        if (received > 0)
            markReceiving();
    });
    connectTimer->start();

    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);

    connectTimer->stop();
    sendTimer->stop();
    receiveTimer->stop();
    reply->deleteLater();

    DioResult result = phases->timedOut ? DioResult::failed(timeoutFailure(*phases->timedOut))
                                         : resultOfReply(*reply);

    TransportReachability::instance()->report(result);
    if (result.response) {
        for (auto &i : m_interceptors)
            i->onResponse(*result.response);
    } else {
        for (auto &i : m_interceptors)
            i->onError(*result.failure);
    }
    co_return result;
}
