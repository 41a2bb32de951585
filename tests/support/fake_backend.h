#pragma once
#include <QAbstractHttpServer>
#include <QHash>
#include <QUrlQuery>
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "data/datasource/remote/dio/logging_interceptor.h"

class HttpTransport;

// One part of a multipart/form-data body.
struct MultipartPart
{
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    // The "name" and "filename" parameters of Content-Disposition (empty when absent).
    QByteArray name() const { return dispositionParameter("name"); }
    QByteArray fileName() const { return dispositionParameter("filename"); }
    bool hasFileName() const;
    QByteArray dispositionParameter(const QByteArray &parameter) const;
};

// One request as the fake backend received it.
struct RecordedRequest
{
    QByteArray method;
    QString path;     // decoded path, without the query
    QString rawQuery; // the query exactly as sent (still percent-encoded)
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // A query value, decoded.
    QString queryValue(const QString &key) const;
    nlohmann::ordered_json json() const;
    // The parts of a multipart/form-data body in the order sent; empty for any other body.
    QList<MultipartPart> multipartParts() const;
};

struct FakeResponse
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;
    // Kept back until the test lets it go (FakeBackend::releaseHeld): an answer that
    // comes after something the test does, however slow the machine.
    bool held = false;
    // Sent besides Content-Type and Content-Length.
    QList<QPair<QByteArray, QByteArray>> headers;

    static FakeResponse json(const nlohmann::ordered_json &body, int status = 200);
    static FakeResponse text(const QByteArray &body, int status = 200, QByteArray contentType = "text/plain");
    static FakeResponse redirect(const QString &location, int status = 302);
};

// The shop backend for tests and the sample shop: a real HTTP server on 127.0.0.1.
// It answers from per-test handlers first, then from JSON fixture files
// (GET /api/v1/config serves <fixtures>/api/v1/config.json), and records every request.
//
// Links in the data it serves may name the placeholder origin `sampleOrigin`: in every
// JSON body it sends, that origin becomes the server's own address, so pictures and
// links in fixtures point back at whichever port the server got.
class FakeBackend : public QAbstractHttpServer
{
    Q_OBJECT
public:
    static constexpr const char *sampleOrigin = "https://sample.qorvel.invalid";
    // A JSON text with the placeholder origin replaced by `origin`.
    static QByteArray withOrigin(QByteArray json, const QString &origin);

    using Handler = std::function<FakeResponse(const RecordedRequest &)>;

    explicit FakeBackend(QString fixturesDir = QString(), QObject *parent = nullptr);

    // Listens on 127.0.0.1 (a free port when 0). Returns false when it cannot.
    bool start(quint16 port = 0);
    // Closes the port (connections are refused) and opens it again.
    void stop();
    bool restart();
    bool isRunning() const;
    quint16 port() const { return m_port; }
    QString baseUrl() const;

    // method "*" matches any method; a path may end in "*" to match a prefix.
    void on(const QByteArray &method, const QString &path, Handler handler);
    void onJson(const QByteArray &method, const QString &path, const nlohmann::ordered_json &body, int status = 200);
    void removeHandlers() { m_handlers.clear(); }

    // The routes the handlers answer, as given to on() (method, path), newest first.
    QList<QPair<QByteArray, QString>> routes() const;
    // The answers of status 500 or more sent so far ("GET /api/v1/x answered 500"): a
    // handler that failed answers 500 (and logs the request) instead of ending the server.
    QStringList serverErrors() const { return m_serverErrors; }

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString &path) const;
    int countTo(const QString &path) const { return int(requestsTo(path).size()); }
    void clearRequests() { m_requests.clear(); }

    // Answers kept back (FakeResponse::held) and not sent yet.
    int heldCount() const { return int(m_held.size()); }
    // Sends the answers kept back, in the order they were asked for (to the clients
    // still connected); returns how many went out.
    int releaseHeld();

    // Serves image bytes for GET requests under /images/ from this folder too.
    static QByteArray fixture(const QString &relativePath);
    // A fixture file read as JSON; null when it is missing or not JSON.
    static nlohmann::ordered_json fixtureJson(const QString &relativePath);
    // An address on 127.0.0.1 where nothing listens: connections are refused.
    static QString closedPortUrl();

Q_SIGNALS:
    void requestReceived(const RecordedRequest &request);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    FakeResponse respond(const RecordedRequest &request) const;
    static FakeResponse answered(const Handler &handler, const RecordedRequest &request);

    struct Route
    {
        QByteArray method;
        QString path;
        Handler handler;
    };
    QString m_fixturesDir;
    QList<Route> m_handlers;
    QList<RecordedRequest> m_requests;
    QStringList m_serverErrors;
    QList<std::function<bool()>> m_held;
    quint16 m_port = 0;
};

// The requests the client starts, counted as they start (an interceptor on the
// transport): that no second request went out is then a fact at once, with no wait
// for one that might still arrive at the server. It also counts the answers (and
// failures) of those requests as the client gets them: once none is in flight, every
// caller has been handed its result and has run up to its next wait, so a late
// answer's effect (or that it had none) can be checked without waiting a set time.
//
//   auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
//   ...
//   QTRY_COMPARE(sent->inFlight(), 0);
class SentRequests final : public Interceptor
{
public:
    static std::shared_ptr<SentRequests> attachTo(HttpTransport &transport);
    void onRequest(RequestOptions &options) override { m_paths << options.path.section(QLatin1Char('?'), 0, 0); }
    void onResponse(HttpResponse &) override { ++m_answered; }
    void onError(DioFailure &) override { ++m_answered; }
    int countTo(const QString &path) const { return int(m_paths.count(path)); }
    // The paths (without their queries) in the order their requests started.
    QStringList paths() const { return m_paths; }
    // Requests started since attaching whose answer has not come yet (a request keeps
    // the interceptors it started with, so earlier ones are never counted).
    int inFlight() const { return int(m_paths.size()) - m_answered; }

private:
    QStringList m_paths;
    int m_answered = 0;
};
