#include "data/datasource/remote/dio/http_transport.h"
#include "data/datasource/remote/dio/transport_reachability.h"
#include "helper/request_generation.h"
#include "helper/work_aside.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <QtConcurrent/QtConcurrentRun>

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

bool bodyMatchesAnnouncedLength(QNetworkReply &reply, qint64 alreadyRead)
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
    return alreadyRead + reply.bytesAvailable() == announced.toLongLong();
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

ReplyContent contentOf(QNetworkReply &reply, QByteArray alreadyRead)
{
    ReplyContent content;
    if (auto transportFailure = transportFailureOf(reply)) {
        content.failure = std::move(*transportFailure);
        return content;
    }
    if (!bodyMatchesAnnouncedLength(reply, alreadyRead.size())) {
        content.failure = failure(DioFailureKind::unknown, QStringLiteral("The response body was cut short"));
        return content;
    }
    content.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    content.headers = headersOf(reply);
    if (alreadyRead.isEmpty()) {
        content.body = reply.readAll();
    } else {
        content.body = std::move(alreadyRead);
        content.body.append(reply.readAll());
    }
    return content;
}

DioResult resultOfContent(const ReplyContent &content)
{
    if (content.failure)
        return DioResult::failed(*content.failure);
    const int status = content.status;
    const bool accepted = status >= 200 && status <= 299;
    auto response = readResponse(status, content.headers, content.body);
    if (!response) {
        if (accepted)
            return DioResult::failed(failure(DioFailureKind::other, QStringLiteral("Unable to process the data"),
                                             QStringLiteral("FormatException")));
        // The status alone says what went wrong; a broken body must not hide it
        // (a 401 still ends the session).
        response = readResponse(status, content.headers, QByteArray());
        response->rawBody = content.body;
        response->data = JsonDocument();
    }
    if (accepted)
        return DioResult::success(std::move(*response));
    DioFailure f = failure(DioFailureKind::badResponse, QStringLiteral("The request failed with status %1").arg(status));
    f.response = std::move(*response);
    return DioResult::failed(std::move(f));
}

DioResult resultOfReply(QNetworkReply &reply) { return resultOfContent(contentOf(reply)); }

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

namespace {

// One request and its answer, without following a redirect: the caller decides
// whether a redirect is followed and with which headers.
struct Exchange
{
    DioResult result;
    int status = 0;
    std::optional<QUrl> redirectTarget;
};

// What a turn of the event loop copies out of a reply at most.
constexpr qint64 kSlice = 256 * 1024;

// Moves at most a slice of what `reply` holds to the end of `into`.
void takeSlice(QNetworkReply &reply, QByteArray &into)
{
    if (into.isEmpty()) {
        // The announced length is a hint only: a lying header must not reserve much.
        constexpr qint64 kMostReserved = 64 * 1024 * 1024;
        const qint64 announced = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > 0)
            into.reserve(qsizetype(std::min(announced, kMostReserved)));
    }
    into.append(reply.read(kSlice));
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Free of the transport on purpose: nothing here may touch an object that can go
// while the reply is awaited.
QCoro::Task<Exchange> exchange(QByteArray method, QUrl url, HeaderList headers,
                               std::optional<QByteArray> body, TimeLimits limits)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, headerSafe(value));

    QNetworkReply *reply = body ? HttpTransport::networkManager()->sendCustomRequest(request, method, *body)
                                : HttpTransport::networkManager()->sendCustomRequest(request, method);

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
    connectTimer->setInterval(limits.connect);
    sendTimer->setInterval(limits.send);
    receiveTimer->setInterval(limits.receive);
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
    const bool hasBody = body && !body->isEmpty();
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
    // The body is taken off the reply a slice at a time as it comes, and what is left
    // when it ends over the next turns of the event loop: copying megabytes out of the
    // reply's buffer at once (into memory touched for the first time) costs frames.
    auto received = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [=] {
        markReceiving();
        takeSlice(*reply, *received);
    });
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

    Exchange out;
    if (phases->timedOut) {
        reply->deleteLater();
        out.result = DioResult::failed(timeoutFailure(*phases->timedOut));
        co_return out;
    }
    while (reply->bytesAvailable() > kSlice) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!guard) {
            out.result = DioResult::failed(failure(DioFailureKind::cancel, QStringLiteral("The request was dropped")));
            co_return out;
        }
        takeSlice(*reply, *received);
    }
    reply->deleteLater();
    ReplyContent content = contentOf(*reply, std::move(*received));
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (isRedirectStatus(out.status) && target.isValid())
        out.redirectTarget = reply->url().resolved(target.toUrl());
    // The reply is not touched from here on (it goes once the event loop turns). A
    // large answer is parsed beside the event loop: a long conversation's text takes
    // longer than a frame.
    if (WorkAside::worthIt(content.body.size()))
        out.result = co_await QtConcurrent::run(resultOfContent, std::move(content));
    else
        out.result = resultOfContent(content);
    co_return out;
}

HeaderList headersFor(const QUrl &url, const QUrl &shopOrigin, const HeaderList &headers)
{
    if (sameOrigin(url, shopOrigin))
        return headers;
    HeaderList kept;
    for (const auto &header : headers)
        if (!isShopOnlyHeader(header.first))
            kept.append(header);
    return kept;
}

} // namespace

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    if (!a.isValid() || !b.isValid() || a.host().isEmpty())
        return false;
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort) == b.port(defaultPort);
}

bool isShopOnlyHeader(const QByteArray &name)
{
    return name.compare("Authorization", Qt::CaseInsensitive) == 0 || name.compare("lang", Qt::CaseInsensitive) == 0;
}

QCoro::Task<DioResult> HttpTransport::request(QByteArray method, QString path, std::optional<QByteArray> body)
{
    // Everything the request needs is copied now: the transport may go while the
    // request is on its way. The session's era goes with the headers it is sent with.
    const quint64 era = SessionEra::current();
    const auto interceptors = m_interceptors;
    const TimeLimits limits = m_limits;
    const QUrl shopOrigin(m_baseUrl);

    RequestOptions options{method, path, m_headers, body.value_or(QByteArray())};
    for (auto &i : interceptors)
        i->onRequest(options);

    QByteArray currentMethod = options.method;
    QUrl url = urlFor(options.path);
    std::optional<QByteArray> currentBody;
    if (body)
        currentBody = options.body;

    DioResult result;
    for (int redirects = 0;; ++redirects) {
        Exchange answer = co_await exchange(currentMethod, url, headersFor(url, shopOrigin, options.headers),
                                            currentBody, limits);
        result = std::move(answer.result);
        if (!answer.redirectTarget || redirects >= kMaxRedirects)
            break;
        const QUrl next = *answer.redirectTarget;
        const QString nextScheme = next.scheme().toLower();
        if (nextScheme != QLatin1String("http") && nextScheme != QLatin1String("https"))
            break;
        // Never from an encrypted connection to a plain one.
        if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && nextScheme == QLatin1String("http"))
            break;
        // What the redirect makes of the method: 303 always asks for a GET, and 301 and
        // 302 turn a POST into one, as browsers do; 307 and 308 keep method and body.
        QByteArray nextMethod = currentMethod;
        std::optional<QByteArray> nextBody = currentBody;
        if ((answer.status == 303 && currentMethod != "GET" && currentMethod != "HEAD")
            || ((answer.status == 301 || answer.status == 302) && currentMethod == "POST")) {
            nextMethod = "GET";
            nextBody.reset();
        }
        // A request that changes something is not sent on to someone else, not even
        // as the GET a redirect makes of it: the redirect is its answer.
        const bool reads = options.method == "GET" || options.method == "HEAD";
        if (!sameOrigin(next, shopOrigin) && !reads)
            break;
        currentMethod = nextMethod;
        currentBody = nextBody;
        url = next;
    }

    result.sessionEra = era;
    TransportReachability::instance()->report(result);
    if (result.response) {
        for (auto &i : interceptors)
            i->onResponse(*result.response);
    } else {
        for (auto &i : interceptors)
            i->onError(*result.failure);
    }
    co_return result;
}
