#pragma once
#include "data/datasource/remote/dio/logging_interceptor.h"
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <chrono>
#include <memory>

// Time limits of one request, each its own failure kind.
struct TimeLimits
{
    std::chrono::milliseconds connect{30000};
    std::chrono::milliseconds send{30000};
    std::chrono::milliseconds receive{30000};
};

// The HTTP transport: one network manager for the whole run, the base URL, the
// header map, the three time limits and the interceptors.
//
// Qt has only an inactivity timer, so the three limits are built here from the
// reply's progress signals: connecting lasts until the request starts going out,
// sending until it has gone out (reset by upload progress), receiving until the
// reply is finished (reset by every arriving byte).
class HttpTransport
{
public:
    HttpTransport();
    ~HttpTransport();

    void setBaseUrl(const QString &url) { m_baseUrl = url; }
    QString baseUrl() const { return m_baseUrl; }
    void setTimeLimits(TimeLimits limits) { m_limits = limits; }
    TimeLimits timeLimits() const { return m_limits; }
    void setHeaders(HeaderList headers) { m_headers = std::move(headers); }
    const HeaderList &headers() const { return m_headers; }
    void addInterceptor(std::shared_ptr<Interceptor> interceptor) { m_interceptors.push_back(std::move(interceptor)); }

    // The default headers go only to the base URL's origin. Redirects are followed
    // here, not by Qt: one within that origin keeps them; one to another origin is
    // followed without them, and only for a GET or HEAD (any other request ends with
    // the redirect as its answer); one from https to http is never followed.
    QCoro::Task<DioResult> request(QByteArray method, QString path, std::optional<QByteArray> body);
    static constexpr int kMaxRedirects = 10;

    // The process-wide network manager. It is never destroyed while the program
    // runs: a reply being awaited must not lose its manager.
    static QNetworkAccessManager *networkManager();

    QUrl urlFor(const QString &path) const;

private:
    QString m_baseUrl;
    TimeLimits m_limits;
    HeaderList m_headers;
    std::vector<std::shared_ptr<Interceptor>> m_interceptors;
};

// Same scheme, host and port (the scheme's own port when none is written).
bool sameOrigin(const QUrl &a, const QUrl &b);
// Headers that carry who the user is and go to the shop's own origin only.
bool isShopOnlyHeader(const QByteArray &name);

// Decodes a finished reply's body by its content type; JSON that cannot be parsed
// gives an empty optional.
std::optional<HttpResponse> readResponse(int status, const HeaderList &headers, const QByteArray &body);

class QNetworkReply;
// Why a finished reply brought no complete HTTP answer (refused, reset, cut short,
// certificate...), or nothing when it brought one, whatever its status.
std::optional<DioFailure> transportFailureOf(const QNetworkReply &reply);
// False when a finished reply's body is not as long as its Content-Length announced
// (a body cut short that Qt did not report as an error); `alreadyRead` bytes of it were
// taken off the reply while it came.
bool bodyMatchesAnnouncedLength(QNetworkReply &reply, qint64 alreadyRead = 0);
// What a finished reply brought, taken off it: why it brought no complete answer, or
// its status, headers and body.
struct ReplyContent
{
    std::optional<DioFailure> failure;
    int status = 0;
    HeaderList headers;
    QByteArray body;
};
// `alreadyRead` is the start of the body, taken off the reply while it came.
ReplyContent contentOf(QNetworkReply &reply, QByteArray alreadyRead = {});
// The client's result of a reply's content: statuses 200 to 299 succeed, any other
// status is a bad response that carries the response. It reads nothing but the
// content, so any thread may work it out.
DioResult resultOfContent(const ReplyContent &content);
// Both at once.
DioResult resultOfReply(QNetworkReply &reply);
