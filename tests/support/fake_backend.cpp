/*
 * Answers HTTP requests on the local address from registered handlers, then from fixture files,
 * and keeps what was asked so that a test can inspect it. A request enters at handleRequest(), is
 * copied into a RecordedRequest and stored, and goes through respond() to get a FakeResponse,
 * which is sent at once, after a delay, or when releaseHeld() is called. start() must come before
 * baseUrl() is used, since the port it gets is also written into JSON bodies. The parsing helpers
 * on RecordedRequest and MultipartPart work on the stored bytes only when a test or handler calls
 * them.
 */
#include "fake_backend.h"
#include "helper/json_full.h"
#include "test_env.h"
#include "data/datasource/remote/dio/http_transport.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMimeDatabase>
#include <QDebug>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <exception>
#include <utility>

// The first match wins when a header is repeated. An absent header and an empty one both give an
// empty result; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Splitting comes before decoding, so an encoded "&" or "=" inside a value survives: "q=a%26b"
// gives "a&b" for "q". A "+" stays a plus sign. The first of several equal keys wins.
QString RecordedRequest::queryValue(const QString &key) const
{
    for (const QString &part : rawQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // Without "=", eq is -1 and left(-1) is the whole part, so a bare "flag" is still matched
        // as a key, with an empty value.
        const QString k = QUrl::fromPercentEncoding(part.left(eq).toUtf8());
        if (k == key)
            return eq < 0 ? QString() : QUrl::fromPercentEncoding(part.mid(eq + 1).toUtf8());
    }
    return {};
}

nlohmann::ordered_json RecordedRequest::json() const
{
    // The last argument turns exceptions off: an empty or malformed body gives a discarded value,
    // which callers can test with is_discarded().
    return nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}

QByteArray MultipartPart::header(const QByteArray &name) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QByteArray MultipartPart::dispositionParameter(const QByteArray &parameter) const
{
    // Parameters are split at semicolons outside quoted values.
    const QByteArray disposition = header("Content-Disposition");
    // For form-data; name="a;b"; filename="x.png" this yields three items, because the semicolon
    // in "a;b" falls between quotes. The quotes stay in the items and are taken off below.
    QList<QByteArray> items;
    QByteArray current;
    bool quoted = false;
    for (const char c : disposition) {
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    items << current;
    for (QByteArray item : items) {
        item = item.trimmed();
        const qsizetype eq = item.indexOf('=');
        // The name must match in full and in case, so asking for "name" does not pick up
        // "filename".
        if (eq < 0 || item.left(eq).trimmed() != parameter)
            continue;
        QByteArray value = item.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

bool MultipartPart::hasFileName() const
{
    // True for filename="" as well, which fileName() alone cannot tell from a part without the
    // parameter.
    return header("Content-Disposition").contains("filename=");
}

QList<MultipartPart> RecordedRequest::multipartParts() const
{
    const QByteArray type = header("Content-Type");
    if (!type.toLower().startsWith("multipart/form-data"))
        return {};
    QByteArray boundary;
    for (QByteArray item : type.split(';')) {
        item = item.trimmed();
        // Only the test for the key ignores case; the value is cut from the original item, since
        // boundaries are case-sensitive. 9 is the length of "boundary=".
        if (item.toLower().startsWith("boundary="))
            boundary = item.mid(9);
    }
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    if (boundary.isEmpty())
        return {};

    QList<MultipartPart> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    // At the top of the loop, `at` stands on the "--" of a delimiter. With boundary X, the body
    // "--X\r\n(part)\r\n--X--" gives one part, then the second round sees "--" after the delimiter
    // and stops.
    while (at >= 0) {
        qsizetype start = at + delimiter.size();
        if (body.mid(start, 2) == "--")
            break; // the closing delimiter
        start += 2; // CRLF after the delimiter
        // The line break before a delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the part's body. A last part with no delimiter after it is
        // dropped.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        const QByteArray raw = body.mid(start, next - start);
        const qsizetype headEnd = raw.indexOf("\r\n\r\n");
        MultipartPart part;
        const QByteArray head = headEnd < 0 ? raw : raw.left(headEnd);
        // Splitting at "\n" leaves a "\r" on the line ends; trimmed() removes it from the values.
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        part.body = headEnd < 0 ? QByteArray() : raw.mid(headEnd + 4);
        parts << part;
        // Skips the line break just matched, so that `at` is on the "--" again.
        at = next + 2;
    }
    return parts;
}

// dump() throws on strings that are not valid UTF-8; inside a handler, answered() catches that and
// replies 500.
FakeResponse FakeResponse::json(const nlohmann::ordered_json &body, int status)
{
    FakeResponse r;
    r.status = status;
    r.body = QByteArray::fromStdString(body.dump());
    return r;
}

FakeResponse FakeResponse::text(const QByteArray &body, int status, QByteArray contentType)
{
    FakeResponse r;
    r.status = status;
    r.body = body;
    r.contentType = std::move(contentType);
    return r;
}

// The Location header makes handleRequest() write this answer header by header instead of in one
// call.
FakeResponse FakeResponse::redirect(const QString &location, int status)
{
    FakeResponse r = text(QByteArray(), status);
    r.headers.append({"Location", location.toUtf8()});
    return r;
}

QByteArray FakeBackend::withOrigin(QByteArray json, const QString &origin)
{
    return json.replace(QByteArray(sampleOrigin), origin.toUtf8());
}

FakeBackend::FakeBackend(QString fixturesDir, QObject *parent)
    : QAbstractHttpServer(parent), m_fixturesDir(fixturesDir.isEmpty() ? TestEnv::fixturesDir() : std::move(fixturesDir))
{
}

// Port 0 lets the system choose; the port actually obtained is kept for baseUrl() and restart().
bool FakeBackend::start(quint16 port)
{
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

void FakeBackend::stop()
{
    for (QTcpServer *server : servers())
        server->close();
    // Kept-alive connections would still be served: drop them too.
    for (QTcpSocket *socket : findChildren<QTcpSocket *>())
        socket->abort();
    // Held answers belong to the connections just dropped, so a later releaseHeld() has nothing of
    // them to send. m_port is kept, which lets restart() return to the same address.
    m_held.clear();
}

bool FakeBackend::restart()
{
    // Succeeds at once when already listening. Otherwise it must get the same port again, because
    // clients still hold the old address.
    return isRunning() || listen(QHostAddress::LocalHost, m_port) == m_port;
}

bool FakeBackend::isRunning() const
{
    for (QTcpServer *server : servers())
        if (server->isListening())
            return true;
    return false;
}

QString FakeBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void FakeBackend::on(const QByteArray &method, const QString &path, Handler handler)
{
    // Later handlers win over earlier ones for the same route.
    m_handlers.prepend(Route{method, path, std::move(handler)});
}

void FakeBackend::onJson(const QByteArray &method, const QString &path, const nlohmann::ordered_json &body, int status)
{
    on(method, path, [body, status](const RecordedRequest &) { return FakeResponse::json(body, status); });
}

QList<QPair<QByteArray, QString>> FakeBackend::routes() const
{
    QList<QPair<QByteArray, QString>> out;
    for (const Route &route : m_handlers)
        out.append({route.method, route.path});
    return out;
}

QList<RecordedRequest> FakeBackend::requestsTo(const QString &path) const
{
    QList<RecordedRequest> out;
    for (const auto &r : m_requests)
        if (r.path == path)
            out << r;
    return out;
}

QByteArray FakeBackend::fixture(const QString &relativePath)
{
    QFile file(TestEnv::fixturesDir() + QLatin1Char('/') + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads from the shared fixtures folder, not from the folder given to a backend's constructor.
nlohmann::ordered_json FakeBackend::fixtureJson(const QString &relativePath)
{
    auto json = nlohmann::ordered_json::parse(fixture(relativePath).toStdString(), nullptr, false);
    return json.is_discarded() ? nlohmann::ordered_json() : json;
}

QString FakeBackend::closedPortUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The port must be read before close(), as a server that is not listening reports 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// A handler that cannot answer (a record it cannot read, a value of another type than
// it expected) answers as a backend does, 500 with an error list, and the request is
// logged: one request never ends the server, and with it everything the run kept.
FakeResponse FakeBackend::answered(const Handler &handler, const RecordedRequest &request)
{
    QString failure;
    try {
        return handler(request);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    // The log gets at most 160 bytes of the body, with anything outside printable ASCII shown as a
    // dot, so binary uploads and line breaks keep it to one readable line.
    QByteArray body = request.body.left(160);
    if (request.body.size() > body.size())
        body += "...";
    for (char &c : body)
        if (uchar(c) < 0x20 || uchar(c) > 0x7e)
            c = '.';
    const QString query = request.rawQuery.left(160) + (request.rawQuery.size() > 160 ? QStringLiteral("...") : QString());
    qWarning().noquote() << "backend:" << request.method << request.path
                         << (query.isEmpty() ? QString() : QLatin1Char('?') + query)
                         << "failed:" << failure << "- body:" << QString::fromUtf8(body);
    return FakeResponse::json(
        {{"errors", nlohmann::ordered_json::array({{{"code", "server_error"},
                                                    {"message", "The server could not answer this request."}}})}},
        500);
}

FakeResponse FakeBackend::respond(const RecordedRequest &request) const
{
    for (const Route &route : m_handlers) {
        if (route.method != "*" && route.method != request.method)
            continue;
        const bool prefix = route.path.endsWith(QLatin1Char('*'));
        if (prefix ? request.path.startsWith(route.path.chopped(1)) : request.path == route.path)
            return answered(route.handler, request);
    }
    if (request.method == "GET" || request.method == "POST") {
        // GET /a/b tries a/b.json and POST /a/b tries a/b.post.json; if that is absent, the path
        // itself is tried as a file. Other methods go straight to the 404.
        QString file = m_fixturesDir + request.path;
        if (QFile::exists(file + QStringLiteral(".json")) && request.method == "GET")
            file += QStringLiteral(".json");
        else if (request.method == "POST" && QFile::exists(file + QStringLiteral(".post.json")))
            file += QStringLiteral(".post.json");
        QFile f(file);
        if (QFileInfo(file).isFile() && f.open(QIODevice::ReadOnly)) {
            FakeResponse r;
            r.body = f.readAll();
            r.contentType = file.endsWith(QLatin1String(".json"))
                ? QByteArray("application/json")
                : QMimeDatabase().mimeTypeForFile(file).name().toLatin1();
            return r;
        }
    }
    return FakeResponse::json({{"message", "Not found"}}, 404);
}

bool FakeBackend::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    RecordedRequest recorded;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: recorded.method = "GET"; break;
    case QHttpServerRequest::Method::Post: recorded.method = "POST"; break;
    case QHttpServerRequest::Method::Put: recorded.method = "PUT"; break;
    case QHttpServerRequest::Method::Delete: recorded.method = "DELETE"; break;
    case QHttpServerRequest::Method::Patch: recorded.method = "PATCH"; break;
    // Methods such as HEAD become "OTHER", so a handler reaches them through that name or "*".
    default: recorded.method = "OTHER"; break;
    }
    recorded.path = request.url().path();
    recorded.rawQuery = request.url().query(QUrl::FullyEncoded);
    recorded.headers = request.headers();
    recorded.body = request.body();
    // Stored before respond() runs, so a handler that counts requests already sees the current
    // one.
    m_requests << recorded;
    Q_EMIT requestReceived(recorded);

    FakeResponse response = respond(recorded);
    if (response.status >= 500)
        m_serverErrors << QStringLiteral("%1 %2 answered %3")
                              .arg(QString::fromLatin1(recorded.method), recorded.path)
                              .arg(response.status);
    // Must precede the sending code: the replacement changes the body's size, and Content-Length
    // is taken from the final body.
    if (response.contentType.contains("json"))
        response.body = withOrigin(std::move(response.body), baseUrl());
    // The responder can only be moved, while std::function needs a copyable callable; sharing it
    // lets the answer be stored in m_held or a timer.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    auto send = [responder, response] {
        const auto status = static_cast<QHttpServerResponder::StatusCode>(response.status);
        if (response.headers.isEmpty()) {
            responder->write(response.body, response.contentType, status);
            return;
        }
        responder->writeStatusLine(status);
        responder->writeHeader("Content-Type", response.contentType);
        responder->writeHeader("Content-Length", QByteArray::number(response.body.size()));
        for (const auto &[name, value] : response.headers)
            responder->writeHeader(name, value);
        responder->writeBody(response.body);
    };
    // The client may give up (or stop() may drop the connection) before a late answer
    // goes: the socket is then gone and must not be written to.
    QPointer<QTcpSocket> guard(socket);
    const auto sendIfConnected = [guard, send] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return false;
        send();
        return true;
    };
    // Held wins over a delay. Returning true before anything is sent tells the server that the
    // request is taken care of.
    if (response.held) {
        m_held << sendIfConnected;
        return true;
    }
    if (response.delayMs > 0) {
        QTimer::singleShot(response.delayMs, this, sendIfConnected);
        return true;
    }
    send();
    return true;
}

int FakeBackend::releaseHeld()
{
    int sent = 0;
    // The list is emptied before sending, so answers held meanwhile wait for the next call. With
    // three held and one client gone, the result is 2.
    for (const std::function<bool()> &send : std::exchange(m_held, {}))
        sent += send() ? 1 : 0;
    return sent;
}

// Called by the base class when handleRequest() declines a request; the 404 here has no JSON body,
// unlike the one from respond().
void FakeBackend::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

std::shared_ptr<SentRequests> SentRequests::attachTo(HttpTransport &transport)
{
    // The transport and the caller get the same object, so the test reads the very counters that
    // the transport's callbacks raise.
    auto sent = std::make_shared<SentRequests>();
    transport.addInterceptor(sent);
    return sent;
}

#include "moc_fake_backend.cpp"
