#include "data/datasource/remote/dio/http_transport.h"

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

} // namespace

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
        auto parsed = parseJson(body);
        if (!parsed)
            return std::nullopt;
        r.data = std::move(*parsed);
        r.isJsonBody = true;
    } else {
        r.data = Json(body.toStdString());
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
        request.setRawHeader(name, value);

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
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [=](qint64 sentBytes, qint64) {
        if (sentBytes <= 0)
            return;
        markConnected();
        if (!phases->sent)
            sendTimer->start();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, markSent);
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

    DioResult result = [&]() -> DioResult {
        if (phases->timedOut) {
            static const QHash<int, QString> texts{
                {int(DioFailureKind::connectionTimeout), QStringLiteral("The connection timed out")},
                {int(DioFailureKind::sendTimeout), QStringLiteral("Sending the request timed out")},
                {int(DioFailureKind::receiveTimeout), QStringLiteral("Receiving the response timed out")}};
            return DioResult::failed(failure(*phases->timedOut, texts.value(int(*phases->timedOut))));
        }
        const auto error = reply->error();
        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (error == QNetworkReply::OperationCanceledError)
            return DioResult::failed(failure(DioFailureKind::cancel, reply->errorString()));
        if (error == QNetworkReply::SslHandshakeFailedError)
            return DioResult::failed(failure(DioFailureKind::badCertificate, reply->errorString()));
        if (statusAttr.isValid() && isStatusError(error)) {
            HeaderList headers;
            for (const auto &pair : reply->rawHeaderPairs())
                headers.append(pair);
            auto response = readResponse(statusAttr.toInt(), headers, reply->readAll());
            if (!response)
                return DioResult::failed(failure(DioFailureKind::other, QStringLiteral("Unable to process the data"),
                                                 QStringLiteral("FormatException")));
            if (response->statusCode >= 200 && response->statusCode <= 299)
                return DioResult::success(std::move(*response));
            DioFailure f = failure(DioFailureKind::badResponse,
                                   QStringLiteral("The request failed with status %1").arg(response->statusCode));
            f.response = std::move(*response);
            return DioResult::failed(std::move(f));
        }
        if (isTransportError(error))
            return DioResult::failed(failure(DioFailureKind::connectionError, reply->errorString()));
        if (error == QNetworkReply::RemoteHostClosedError) {
            // Closed before any answer: the server is gone. Closed mid-body: a broken answer.
            return DioResult::failed(failure(statusAttr.isValid() ? DioFailureKind::unknown
                                                                  : DioFailureKind::connectionError,
                                             reply->errorString()));
        }
        if (error == QNetworkReply::TimeoutError)
            return DioResult::failed(failure(DioFailureKind::receiveTimeout, reply->errorString()));
        return DioResult::failed(failure(DioFailureKind::unknown, reply->errorString()));
    }();

    if (result.response) {
        for (auto &i : m_interceptors)
            i->onResponse(*result.response);
    } else {
        for (auto &i : m_interceptors)
            i->onError(*result.failure);
    }
    co_return result;
}
