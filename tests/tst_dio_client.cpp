/*
 * Exercises DioClient and its HttpTransport over real connections: the headers sent, redirects,
 * decoding of answers, failure texts, time limits, query encoding and the logging interceptor. A
 * test scripts FakeBackend when parsed requests are enough, and starts a MisbehavingServer when
 * the raw bytes or a broken exchange matter. ClientUnderTest builds a client over its own settings
 * file, and its get() and post() wait for the result. That result carries a response or a failure,
 * which ApiResponse turns into the text a user sees. The tests share one backend, emptied by
 * init(), and time limits must be set after a client is built, since building it resets them.
 */
#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"
#include "helper/work_aside.h"
#include "data/local/settings_store.h"
#include "data/model/api_response.h"
#include "fake_backend.h"
#include "misbehaving_server.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <iostream>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A client over its own settings file, as the registry builds it.
struct ClientUnderTest
{
    // Declared first and so destroyed last: the folder outlives the store and the client that use
    // the settings file in it.
    QTemporaryDir dir;
    std::shared_ptr<SettingsStore> store;
    std::shared_ptr<HttpTransport> transport = std::make_shared<HttpTransport>();
    std::shared_ptr<LoggingInterceptor> logger = std::make_shared<LoggingInterceptor>(200);
    std::unique_ptr<DioClient> dio;

    // The pairs in stored are written before the client exists, because DioClient takes the token
    // and the language from the store while it is constructed.
    explicit ClientUnderTest(const QString &baseUrl, const QList<QPair<QString, QString>> &stored = {})
    {
        store = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        for (const auto &[key, value] : stored)
            store->setString(key, value);
        dio = std::make_unique<DioClient>(baseUrl, transport, logger, store);
    }

    // Runs an event loop until the answer or the failure is there, so a test can read the result
    // on the next line. Tests that must act while a request is under way call dio directly and
    // keep the task.
    DioResult get(const QString &path, const QueryParams &query = {})
    {
        return QCoro::waitFor(dio->get(path, query));
    }
    DioResult post(const QString &path, const std::optional<Json> &body = std::nullopt)
    {
        return QCoro::waitFor(dio->post(path, body));
    }
};

// The header lines of a raw request head, in the order sent.
QList<QByteArray> headerLines(const QByteArray &head)
{
    // Splitting at the line feed leaves a carriage return at the end of a line, which is cut off
    // below. Index 0 is the request line, not a header, so the loop starts at 1.
    QList<QByteArray> lines = head.split('\n');
    QList<QByteArray> out;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

// Returns what follows the colon untouched, including the blank, so "Accept: application/json"
// gives " application/json". The name is matched with its colon and in exact case: "lang" does not
// match a header called "language". The marker text tells a header that was not sent from one sent
// without a value.
QByteArray rawHeader(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : headerLines(head))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1);
    return "<absent>";
}

// The names of our own headers (the ones DioClient sets), in the order they went out.
QList<QByteArray> ownHeaderOrder(const QByteArray &head)
{
    // Headers the network layer adds by itself, such as Host, are skipped, so the comparison is
    // about the order of these four alone.
    static const QList<QByteArray> own{"Content-Type", "Authorization", "Accept", "lang"};
    QList<QByteArray> out;
    for (const QByteArray &line : headerLines(head)) {
        const QByteArray name = line.left(line.indexOf(':'));
        if (own.contains(name))
            out << name;
    }
    return out;
}

// A JSON answer of exactly `length` bytes.
QByteArray answerBody(int length)
{
    // The frame takes 11 bytes, so a length of 450 is filled up with 439 letters. A length below
    // 11 cannot hold the frame and gives an empty body, which the row without a connection uses.
    const QByteArray frame = R"({"text":""})";
    return length < frame.size() ? QByteArray() : R"({"text":")" + QByteArray(length - frame.size(), 'z') + R"("})";
}

// What one place among the transport's interceptors was handed, hook by hook.
struct SeenByHooks final : Interceptor
{
    // One line per hook call, in order. Two recorders placed around another interceptor hold equal
    // lists exactly when that interceptor passed on the described values unchanged.
    QStringList seen;

    void onRequest(RequestOptions &options) override { seen << describe(options); }
    void onResponse(HttpResponse &response) override { seen << describe(response); }
    void onError(DioFailure &failure) override { seen << describe(failure); }

    static QString describe(const HeaderList &headers)
    {
        QStringList lines;
        for (const auto &[name, value] : headers)
            lines << QString::fromUtf8(name + ": " + value);
        return lines.join(QLatin1Char('|'));
    }
    static QString describe(const RequestOptions &options)
    {
        // The texts go into one arg() call, which fills the places in a single pass. With chained
        // calls a percent sign and digit inside a body could be taken for a place still to fill.
        return QStringLiteral("request %1 %2 [%3] %4")
            .arg(QString::fromLatin1(options.method), options.path, describe(options.headers),
                 QString::fromUtf8(options.body));
    }
    static QString describe(const HttpResponse &response)
    {
        return QStringLiteral("response %1 %2 json=%3 [%4] %5")
            .arg(response.statusCode)
            .arg(QString::fromLatin1(response.contentType))
            .arg(response.isJsonBody)
            .arg(describe(response.headers), QString::fromUtf8(response.rawBody));
    }
    static QString describe(const DioFailure &failure)
    {
        // The failure's response is optional; without one the brackets stay empty, so a failure
        // with an answer and one without never read alike.
        return QStringLiteral("failure %1 %2 %3 (%4)")
            .arg(int(failure.kind))
            .arg(failure.typeName, failure.message, failure.response ? describe(*failure.response) : QString());
    }
};

// Everything the process writes while `run` runs: Qt's messages and the bytes that
// reach its standard output and error.
template<typename Run>
QByteArray writtenWhile(Run run)
{
    // Static because a message handler is a plain function pointer and its lambda can capture
    // nothing. It is cleared at the start, so one call does not report what an earlier one
    // collected.
    static QByteArray messages;
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            messages += text.toUtf8() + '\n';
        });
    QTemporaryFile file;
    // The error comes back as text, so a caller that expects nothing to be written fails and shows
    // the reason.
    if (!file.open())
        return "cannot capture the standard output";
    // Text buffered before this point belongs to the real output. Without the flush it would land
    // in the file and be blamed on run().
    std::fflush(stdout);
    std::fflush(stderr);
    // Keeps the real output and error open under new descriptors, to be put back afterwards. The
    // two redirected descriptors share the file's one write position, so neither overwrites what
    // the other wrote.
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDOUT_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
    run();
    // Everything still buffered must go out before the descriptors are put back, or it would reach
    // the real output and be missing from the result.
    std::fflush(stdout);
    std::fflush(stderr);
    std::cout.flush();
    std::cerr.flush();
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    qInstallMessageHandler(previous);
    // Writing through the duplicated descriptors moved the shared position to the end of the text,
    // so reading has to begin again at the start.
    file.seek(0);
    return messages + file.readAll();
}

// What goes wrong in a failureTexts row. With status the shared backend answers normally with the
// given code; the other values stand for a closed port or a mode of MisbehavingServer.
enum class Scenario {
    status,
    refused,
    connectTimeout,
    sendTimeout,
    receiveTimeout,
    truncated,
    reset,
    htmlPage,
    malformedJson,
    untrustedCertificate,
};

// The list is compared entry by entry, so the order here is part of the expectation: it is the
// order in which the client sets its headers.
HeaderList defaultHeadersFor(const QByteArray &authorization, const QByteArray &lang)
{
    return HeaderList{
        {"Content-Type", "application/json; charset=UTF-8"},
        {"Authorization", authorization},
        {"Accept", "application/json"},
        {"lang", lang},
    };
}

} // namespace

// Row values travel through QVariant, so these types are declared as meta-types. The macro
// specialises a global template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(DioFailureKind)

class TestDioClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The backend is started once for the whole class; init() then clears its handlers and its
        // recorded requests before each test, so counts and index 0 refer to the test at hand.
        QVERIFY(m_backend.start());
    }
    void init() { m_backend.removeHandlers(); m_backend.clearRequests(); }

    void constructionSetsTimeLimitsOfThirtySeconds()
    {
        ClientUnderTest client(m_backend.baseUrl());
        // Limits that differ from the standard ones and from each other, so the checks below show
        // that constructing a client overwrote all three.
        client.transport->setTimeLimits(TimeLimits{1ms, 2ms, 3ms});
        // A second client on the same transport (as after a restart of the registry)
        // puts the standard limits back.
        DioClient again(m_backend.baseUrl(), client.transport, client.logger, client.store);
        const TimeLimits limits = client.transport->timeLimits();
        QCOMPARE(limits.connect, 30000ms);
        QCOMPARE(limits.send, 30000ms);
        QCOMPARE(limits.receive, 30000ms);
        QCOMPARE(client.transport->baseUrl(), m_backend.baseUrl());
    }

    void defaultHeaders_data()
    {
        QTest::addColumn<QString>("storedToken");
        QTest::addColumn<QString>("storedLanguage");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("lang");
        // A null string means that the setting is not written at all, which is the state of a
        // first start: the language falls back to ar. A stored language is sent in lower case, so
        // EN goes out as en.
        QTest::newRow("first start") << QString() << QString() << QByteArray("Bearer ") << QByteArray("ar");
        QTest::newRow("stored EN") << QString() << QStringLiteral("EN") << QByteArray("Bearer ") << QByteArray("en");
        QTest::newRow("stored token") << QStringLiteral("tok-1") << QStringLiteral("ar") << QByteArray("Bearer tok-1")
                                      << QByteArray("ar");
        QTest::newRow("stored empty token") << QStringLiteral("") << QStringLiteral("En") << QByteArray("Bearer ")
                                            << QByteArray("en");
    }
    void defaultHeaders()
    {
        QFETCH(QString, storedToken);
        QFETCH(QString, storedLanguage);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, lang);
        QList<QPair<QString, QString>> stored;
        if (!storedToken.isNull())
            stored.append({QStringLiteral("user_login_token"), storedToken});
        if (!storedLanguage.isNull())
            stored.append({QStringLiteral("language_code"), storedLanguage});

        // This server keeps the raw request head, which is needed here because the order of the
        // headers and the blank after the colon are checked.
        MisbehavingServer server(MisbehavingServer::Mode::Delay);
        QVERIFY(server.start());
        ClientUnderTest client(server.baseUrl(), stored);
        // The headers are complete as soon as the client is constructed, before any request; the
        // part below checks that the same values reach the wire.
        QCOMPARE(client.dio->headers(), defaultHeadersFor(authorization, lang));

        const DioResult result = client.get(QStringLiteral("/api/v1/config"));
        QVERIFY(result.ok());
        QCOMPARE(server.requestHeads.size(), 1);
        const QByteArray head = server.requestHeads.first();
        QVERIFY2(head.startsWith("GET /api/v1/config HTTP/1.1\r\n"), head.constData());
        QCOMPARE(ownHeaderOrder(head), (QList<QByteArray>{"Content-Type", "Authorization", "Accept", "lang"}));
        QCOMPARE(rawHeader(head, "Content-Type"), QByteArray(" application/json; charset=UTF-8"));
        QCOMPARE(rawHeader(head, "Accept"), QByteArray(" application/json"));
        QCOMPARE(rawHeader(head, "lang"), " " + lang);
        // "Bearer " with nothing after it while no token is stored: the blank is sent.
        QCOMPARE(rawHeader(head, "Authorization"), " " + authorization);
    }

    // The token and the language go to the shop's origin only -------------------------

    void redirects_data()
    {
        // Within the shop a redirect is followed with token and language. Towards another origin a
        // GET is followed without them, while a POST or DELETE is not followed, so its action and
        // body stay with the shop.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("toOtherOrigin");
        QTest::addColumn<bool>("followed");
        QTest::newRow("GET 302 within the shop") << QByteArray("GET") << 302 << false << true;
        QTest::newRow("GET 302 elsewhere") << QByteArray("GET") << 302 << true << true;
        QTest::newRow("GET 301 elsewhere") << QByteArray("GET") << 301 << true << true;
        QTest::newRow("GET 308 elsewhere") << QByteArray("GET") << 308 << true << true;
        QTest::newRow("POST 307 within the shop") << QByteArray("POST") << 307 << false << true;
        QTest::newRow("POST 307 elsewhere") << QByteArray("POST") << 307 << true << false;
        QTest::newRow("POST 302 elsewhere") << QByteArray("POST") << 302 << true << false;
        QTest::newRow("POST 303 elsewhere") << QByteArray("POST") << 303 << true << false;
        QTest::newRow("DELETE 307 elsewhere") << QByteArray("DELETE") << 307 << true << false;
    }
    void redirects()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(bool, toOtherOrigin);
        QFETCH(bool, followed);
        FakeBackend other;
        QVERIFY(other.start());
        // The landing page is set on whichever backend the row redirects to, so its recorded
        // requests tell whether the redirect was followed and what came along.
        FakeBackend &target = toOtherOrigin ? other : m_backend;
        target.onJson("*", QStringLiteral("/landing"), Json{{"landed", true}});
        // The handler refers to a backend that may be local to this test; init() removes it before
        // another test sends a request.
        m_backend.on("*", QStringLiteral("/api/v1/moved"), [&target, status](const RecordedRequest &) {
            return FakeResponse::redirect(target.baseUrl() + QStringLiteral("/landing"), status);
        });
        ClientUnderTest client(m_backend.baseUrl(), {{QStringLiteral("user_login_token"), QStringLiteral("tok-shop")},
                                                     {QStringLiteral("language_code"), QStringLiteral("en")}});
        const QString path = QStringLiteral("/api/v1/moved");
        const DioResult result = method == "GET"    ? client.get(path)
                               : method == "POST" ? client.post(path, Json{{"qty", 2}})
                                                  : QCoro::waitFor(client.dio->delete_(path));

        // The original address is asked once, so neither following nor refusing a redirect repeats
        // the request. The first request carries both headers in all rows.
        QCOMPARE(m_backend.requestsTo(path).size(), 1);
        const RecordedRequest first = m_backend.requestsTo(path).constFirst();
        QCOMPARE(first.header("Authorization"), QByteArray("Bearer tok-shop"));
        QCOMPARE(first.header("lang"), QByteArray("en"));

        const QList<RecordedRequest> landed = target.requestsTo(QStringLiteral("/landing"));
        if (!followed) {
            // The redirect is the answer; nothing reached the other origin.
            QVERIFY(landed.isEmpty());
            QVERIFY(!result.ok());
            // A redirect that is not followed ends as a failed status with its response attached,
            // for example 307, so the caller can still read what the shop answered.
            QCOMPARE(result.failure->kind, DioFailureKind::badResponse);
            QCOMPARE(result.failure->response->statusCode, status);
            return;
        }
        QVERIFY(result.ok());
        QCOMPARE(result.response->data, (Json{{"landed", true}}));
        QCOMPARE(landed.size(), 1);
        const RecordedRequest arrived = landed.constFirst();
        if (toOtherOrigin) {
            QVERIFY(!arrived.hasHeader("Authorization"));
            QVERIFY(!arrived.hasHeader("lang"));
        } else {
            QCOMPARE(arrived.header("Authorization"), QByteArray("Bearer tok-shop"));
            QCOMPARE(arrived.header("lang"), QByteArray("en"));
        }
        // 307 keeps the method and the body within the shop.
        if (status == 307) {
            // Of the rows that are followed, the POST within the shop is the one with 307, so the
            // body expected here is the one posted above.
            QCOMPARE(arrived.method, method);
            QCOMPARE(arrived.json(), (Json{{"qty", 2}}));
        }
    }

    void aFullUrlElsewhereGoesWithoutTheShopsHeaders()
    {
        FakeBackend other;
        QVERIFY(other.start());
        other.onJson("GET", QStringLiteral("/file.json"), Json{{"ok", true}});
        ClientUnderTest client(m_backend.baseUrl(), {{QStringLiteral("user_login_token"), QStringLiteral("tok-2")}});
        // A full URL is used as the address itself and not appended to the base URL, so whether
        // the headers go along depends on its origin.
        QVERIFY(client.get(other.baseUrl() + QStringLiteral("/file.json")).ok());
        const RecordedRequest sent = other.requests().value(0);
        QVERIFY(!sent.hasHeader("Authorization"));
        QVERIFY(!sent.hasHeader("lang"));

        // A full URL of the shop itself is the shop.
        m_backend.onJson("GET", QStringLiteral("/api/v1/full"), Json{{"ok", true}});
        QVERIFY(client.get(m_backend.baseUrl() + QStringLiteral("/api/v1/full")).ok());
        QCOMPARE(m_backend.requests().value(0).header("Authorization"), QByteArray("Bearer tok-2"));
    }

    // Two addresses share an origin when scheme, host and port agree. An unwritten port counts as
    // the scheme's default, 443 for https, and upper case in the host does not matter. The host is
    // compared whole, so neither a sub-domain nor a longer name that begins with the shop's is the
    // same.
    void sameOrigin_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << "https://shop.example" << "https://shop.example/api/v1/x" << true;
        QTest::newRow("default port written") << "https://shop.example:443" << "https://SHOP.example/" << true;
        QTest::newRow("other port") << "http://127.0.0.1:8080" << "http://127.0.0.1:8081" << false;
        QTest::newRow("other scheme") << "http://shop.example" << "https://shop.example" << false;
        QTest::newRow("sub-domain") << "https://shop.example" << "https://cdn.shop.example" << false;
        QTest::newRow("look-alike") << "https://shop.example" << "https://shop.example.evil.test" << false;
    }
    void sameOrigin()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // The leading colons reach the free function, which this slot's own name hides. Both
        // orders are tried because the result must not depend on which address comes first.
        QCOMPARE(::sameOrigin(QUrl(a), QUrl(b)), same);
        QCOMPARE(::sameOrigin(QUrl(b), QUrl(a)), same);
    }

    // An argument left out keeps the value in force: with neither given, the token old and the
    // language en stay. A given language is lower-cased, and a given but empty one becomes ar.
    void updateHeaderDropsAccept_data()
    {
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<std::optional<QString>>("language");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("lang");
        const std::optional<QString> none;
        QTest::newRow("neither") << none << none << QByteArray("Bearer old") << QByteArray("en");
        QTest::newRow("token") << std::optional<QString>(QStringLiteral("new")) << none << QByteArray("Bearer new")
                               << QByteArray("en");
        QTest::newRow("language upper-case") << none << std::optional<QString>(QStringLiteral("AR"))
                                             << QByteArray("Bearer old") << QByteArray("ar");
        QTest::newRow("both") << std::optional<QString>(QStringLiteral("t2")) << std::optional<QString>(QStringLiteral("en"))
                              << QByteArray("Bearer t2") << QByteArray("en");
        QTest::newRow("empty language") << none << std::optional<QString>(QString()) << QByteArray("Bearer old")
                                        << QByteArray("ar");
    }
    void updateHeaderDropsAccept()
    {
        QFETCH(std::optional<QString>, token);
        QFETCH(std::optional<QString>, language);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, lang);
        ClientUnderTest client(m_backend.baseUrl(), {{QStringLiteral("user_login_token"), QStringLiteral("old")},
                                                     {QStringLiteral("language_code"), QStringLiteral("EN")}});
        client.dio->updateHeader(token, language);
        // The update rebuilds the list without Accept, so after it three headers are left instead
        // of the four set at construction.
        const HeaderList expected{
            {"Content-Type", "application/json; charset=UTF-8"},
            {"Authorization", authorization},
            {"lang", lang},
        };
        QCOMPARE(client.dio->headers(), expected);

        // No handler is set for this path. The test relies on the backend answering such a request
        // with a success, and it is the recorded request that matters.
        QVERIFY(client.get(QStringLiteral("/api/v1/config")).ok());
        const RecordedRequest sent = m_backend.requests().constLast();
        QVERIFY(!sent.hasHeader("Accept"));
        QCOMPARE(sent.header("Authorization").trimmed(), authorization.trimmed());
        QCOMPARE(sent.header("lang"), lang);
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    }

    void headerChangeAppliesToLaterRequestsOnly()
    {
        MisbehavingServer server(MisbehavingServer::Mode::Delay);
        // The delay keeps the first request open while the token changes and the second request
        // goes out.
        server.delayMs = 50;
        QVERIFY(server.start());
        ClientUnderTest client(server.baseUrl(), {{QStringLiteral("user_login_token"), QStringLiteral("first")}});
        // The call runs at once up to its first wait, so this request has taken its headers before
        // the next line changes them.
        QCoro::Task<DioResult> earlier = client.dio->get(QStringLiteral("/api/v1/a"));
        client.dio->updateHeader(QStringLiteral("second"), std::nullopt);
        QCoro::Task<DioResult> later = client.dio->get(QStringLiteral("/api/v1/b"));
        QVERIFY(QCoro::waitFor(std::move(earlier)).ok());
        QVERIFY(QCoro::waitFor(std::move(later)).ok());
        QCOMPARE(server.requestHeads.size(), 2);
        // The two requests may reach the server in either order, so they are told apart by path:
        // the second word of "GET /api/v1/a HTTP/1.1" is the path. Two heads also show that a
        // change of token alone does not repeat the earlier read.
        QHash<QByteArray, QByteArray> tokenByPath;
        for (const QByteArray &head : server.requestHeads)
            tokenByPath.insert(head.split(' ').value(1), rawHeader(head, "Authorization"));
        QCOMPARE(tokenByPath.value("/api/v1/a"), QByteArray(" Bearer first"));
        QCOMPARE(tokenByPath.value("/api/v1/b"), QByteArray(" Bearer second"));
    }

    void lineBreaksNeverReachTheWire()
    {
        MisbehavingServer server(MisbehavingServer::Mode::Delay);
        QVERIFY(server.start());
        ClientUnderTest client(server.baseUrl());
        // Carriage return and line feed end a header line, so left in a value they would begin a
        // new header. They are removed and the rest stays in the same value, as the last check
        // shows: abc is followed directly by X-Injected.
        client.dio->updateHeader(QStringLiteral("abc\r\nX-Injected: 1"), QStringLiteral("en\nX-Other: 2"));
        QVERIFY(client.get(QStringLiteral("/api/v1/config")).ok());
        const QByteArray head = server.requestHeads.value(0);
        QCOMPARE(rawHeader(head, "X-Injected"), QByteArray("<absent>"));
        QCOMPARE(rawHeader(head, "X-Other"), QByteArray("<absent>"));
        QCOMPARE(rawHeader(head, "Authorization"), QByteArray(" Bearer abcX-Injected: 1"));
    }

    void successStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("decoded");
        // The decoded column is the body written out again as JSON. A number keeps its form, so 2
        // stays 2 and 2.0 stays 2.0, and plain text turns into a JSON string.
        QTest::newRow("200 object") << 200 << QByteArray(R"({"a":2,"b":2.0})") << QByteArray("application/json")
                                    << QByteArray(R"({"a":2,"b":2.0})");
        QTest::newRow("200 list") << 200 << QByteArray("[1,true,null]") << QByteArray("application/json")
                                  << QByteArray("[1,true,null]");
        QTest::newRow("200 text") << 200 << QByteArray("plain") << QByteArray("text/plain") << QByteArray(R"("plain")");
        QTest::newRow("201") << 201 << QByteArray(R"({"id":7})") << QByteArray("application/json")
                             << QByteArray(R"({"id":7})");
        QTest::newRow("204") << 204 << QByteArray() << QByteArray("application/json") << QByteArray(R"("")");
        // Two bytes that are not UTF-8 become two replacement characters, three bytes each, so the
        // decoded text can be written as JSON again.
        QTest::newRow("200 not UTF-8") << 200 << QByteArray("ok\xff\xfe") << QByteArray("text/plain")
                                       << QByteArray("\"ok\xef\xbf\xbd\xef\xbf\xbd\"");
    }
    void successStatuses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, decoded);
        m_backend.on("GET", QStringLiteral("/api/v1/thing"), [=](const RecordedRequest &) {
            return FakeResponse::text(body, status, contentType);
        });
        ClientUnderTest client(m_backend.baseUrl());
        const DioResult result = client.get(QStringLiteral("/api/v1/thing"));
        QVERIFY(result.ok());
        QVERIFY(!result.failure);
        QCOMPARE(result.response->statusCode, status);
        // The decoded body and the header map stay writable as JSON (the cache writes both).
        QCOMPARE(QByteArray::fromStdString(result.response->data.root().toJson().dump()), decoded);
        QVERIFY(!result.response->headersJson().dump().empty());
        const ApiResponse api = ApiResponse::fromResult(result);
        QVERIFY(api.response && !api.error);
        // A 201 or 204 is a success for the client and carries a response without an error, yet
        // isOk() holds for 200 alone. Callers that ask isOk() treat the others as not done.
        QCOMPARE(api.isOk(), status == 200);
    }

    // A long answer is taken off the reply in slices and parsed beside the event loop:
    // it reads as a short one does, byte for byte, a broken one fails the same way, and
    // a refused one still carries its body.
    void longAnswersReadAsShortOnes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("wellFormed");
        QTest::addColumn<int>("count");
        QTest::newRow("200") << 200 << true << 4000;
        QTest::newRow("200 broken") << 200 << false << 4000;
        QTest::newRow("404") << 404 << true << 4000;
        // Megabytes: many slices.
        QTest::newRow("200 megabytes") << 200 << true << 40000;
        QTest::newRow("200 megabytes broken") << 200 << false << 40000;
        QTest::newRow("500 megabytes") << 500 << true << 40000;
    }
    void longAnswersReadAsShortOnes()
    {
        QFETCH(int, status);
        QFETCH(bool, wellFormed);
        QFETCH(int, count);
        Json items = Json::array();
        for (int i = 0; i < count; ++i)
            items.push_back(Json{{"id", i}, {"name", "Item number " + std::to_string(i)}, {"price", i * 0.25}});
        QByteArray body = QByteArray::fromStdString(Json{{"message", "Many"}, {"items", items}}.dump());
        // Makes sure that the body is long enough to be parsed beside the event loop. If that
        // threshold rose above this size, the test would otherwise go on passing while it checked
        // the short path.
        QVERIFY(WorkAside::worthIt(body.size()));
        // Cutting the last two bytes leaves the outer object unclosed, so the fault sits at the
        // very end and shows up only after the long body has been read through.
        if (!wellFormed)
            body.chop(2);
        m_backend.on("GET", QStringLiteral("/api/v1/many"), [=](const RecordedRequest &) {
            return FakeResponse::text(body, status, "application/json");
        });
        ClientUnderTest client(m_backend.baseUrl());
        const DioResult result = client.get(QStringLiteral("/api/v1/many"));
        if (!wellFormed) {
            QVERIFY(!result.ok());
            // The status was 200, so this is not a bad response: the exchange worked and the
            // parsing failed, as for a short malformed answer.
            QCOMPARE(result.failure->kind, DioFailureKind::other);
            QCOMPARE(result.failure->typeName, QStringLiteral("FormatException"));
            return;
        }
        // A refused status keeps its decoded answer in the failure, so the same checks serve the
        // 200 and the 404 and 500 rows.
        const HttpResponse &response = result.ok() ? *result.response : *result.failure->response;
        QCOMPARE(result.ok(), status == 200);
        QCOMPARE(response.statusCode, status);
        QCOMPARE(response.rawBody, body);
        const JsonValue read = response.data.root()["items"];
        QCOMPARE(read.size(), count);
        // The last entry is read because a slice lost or misplaced on the way would show there,
        // after everything before it.
        QCOMPARE(read.at(count - 1)["name"].toString(), QStringLiteral("Item number %1").arg(count - 1));
    }

    void notFoundIsBadResponseCarryingTheResponse()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/missing"), Json{{"message", "No such product"}}, 404);
        ClientUnderTest client(m_backend.baseUrl());
        const DioResult result = client.get(QStringLiteral("/api/v1/missing"));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure->kind, DioFailureKind::badResponse);
        QVERIFY(result.failure->response);
        QCOMPARE(result.failure->response->statusCode, 404);
        // The failure holds the answer already decoded, from which ApiResponse takes the message
        // as its error text. ApiResponse itself then has no response, so a caller sees either one
        // or the other.
        QCOMPARE(result.failure->response->data, (Json{{"message", "No such product"}}));
        const ApiResponse api = ApiResponse::fromResult(result);
        QVERIFY(!api.response);
        QCOMPARE(api.error, std::optional<QString>(QStringLiteral("No such product")));
    }

    void failureTexts_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<DioFailureKind>("kind");
        QTest::addColumn<QString>("text");

        const QByteArray json("application/json");
        // For rows whose failure comes from the connection or from a server mode: the status, body
        // and content type columns are filled with neutral values the test does not use for them.
        auto transport = [](const char *name, Scenario s, DioFailureKind kind, const char *text) {
            QTest::newRow(name) << s << 0 << QByteArray() << QByteArray() << kind << QString::fromUtf8(text);
        };
        transport("connection refused", Scenario::refused, DioFailureKind::connectionError, "No internet connection");
        transport("connect timeout", Scenario::connectTimeout, DioFailureKind::connectionTimeout, "Connection timed out");
        transport("send timeout", Scenario::sendTimeout, DioFailureKind::sendTimeout,
                  "Request timed out while sending data");
        transport("receive timeout", Scenario::receiveTimeout, DioFailureKind::receiveTimeout,
                  "The server took too long to respond");
        transport("truncated body", Scenario::truncated, DioFailureKind::unknown, "Unable to connect to the server");
        transport("reset", Scenario::reset, DioFailureKind::unknown, "Unable to connect to the server");
        transport("untrusted certificate", Scenario::untrustedCertificate, DioFailureKind::badCertificate,
                  "Secure connection could not be verified");
        transport("HTML 500 page", Scenario::htmlPage, DioFailureKind::badResponse,
                  "The service is temporarily unavailable");
        transport("malformed JSON", Scenario::malformedJson, DioFailureKind::other, "An unexpected error occurred");

        // For rows answered with a plain status by the shared backend. They all expect a bad
        // response and differ in the text that is made from code, body and content type.
        auto status = [&](const char *name, int code, const QByteArray &body, const char *text,
                          const QByteArray &type = QByteArray("application/json")) {
            QTest::newRow(name) << Scenario::status << code << body << type << DioFailureKind::badResponse
                                << QString::fromUtf8(text);
        };
        // A message in the answer wins over the standard text for the code and is trimmed. With
        // none, as in the next row, the text for 401 is used; an HTML page is not shown to the
        // user either.
        status("401 message", 401, R"({"message":"  Token expired  "})", "Token expired");
        status("401 empty", 401, "", "Your session has expired. Please sign in again");
        status("401 HTML", 401, "<html><body>401</body></html>", "Your session has expired. Please sign in again",
               "text/html");
        status("403 message", 403, R"({"message":"Blocked"})", "Blocked");
        status("403", 403, "{}", "You are not allowed to perform this action");
        status("404 message", 404, R"({"message":"Gone"})", "Gone");
        status("404", 404, "{}", "The requested resource was not found");
        // For 422 the errors are read in two shapes: a list gives the message of its entry, a map
        // the first text of its field, so "second" is left out.
        status("422 errors list", 422, R"({"errors":[{"code":"phone","message":"Phone taken"}]})", "Phone taken");
        status("422 errors map", 422, R"({"errors":{"email":["Email invalid","second"]}})", "Email invalid");
        // A message of blanks counts as no message, so the standard text for 422 appears instead
        // of an empty line.
        status("422", 422, R"({"message":"   "})", "Please check the submitted information");
        status("429 message", 429, R"({"message":"Slow down"})", "Slow down");
        status("429", 429, "", "Too many requests. Please try again shortly");
        status("500 message", 500, R"({"message":"DB down"})", "DB down");
        status("500", 500, "{}", "The service is temporarily unavailable");
        // A broken body under a failed status stays a bad response with the standard text. It does
        // not become the format failure that the same fault causes under a 200.
        status("500 broken JSON", 500, "{\"message\": \"x", "The service is temporarily unavailable");
        status("502", 502, "", "The service is temporarily unavailable");
        // Plain text is taken as the message after trimming, whereas an HTML page falls back to
        // the standard text.
        status("502 plain text", 502, "  Bad gateway \n", "Bad gateway", "text/plain");
        status("503", 503, "null", "The service is temporarily unavailable");
        status("503 message", 503, R"({"message":"Maintenance"})", "Maintenance");
        // A code without a text of its own is named by its number, unless the answer brings a
        // message or plain text, as in the two rows after it.
        status("418", 418, "{}", "Request failed (418)");
        status("418 message", 418, R"({"message":"Teapot"})", "Teapot");
        status("418 text", 418, "I am a teapot", "I am a teapot", "text/plain");
        Q_UNUSED(json);
    }
    void failureTexts()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(DioFailureKind, kind);
        QFETCH(QString, text);

        // Short limits keep the time-out rows well under a second each.
        const TimeLimits limits{30000ms, 30000ms, 30000ms};
        // Held outside the switch so that the server started in a case stays alive until the
        // request has ended.
        std::unique_ptr<MisbehavingServer> server;
        // A failed QVERIFY in this lambda leaves the lambda alone, not the test function. That is
        // why currentTestFailed() is asked after the switch.
        auto serve = [&](MisbehavingServer::Mode mode) {
            server = std::make_unique<MisbehavingServer>(mode);
            QVERIFY(server->start());
        };
        QString baseUrl = m_backend.baseUrl();
        TimeLimits applied = limits;
        bool bigUpload = false;
        switch (scenario) {
        case Scenario::status:
            m_backend.on("*", QStringLiteral("/api/v1/thing"), [=](const RecordedRequest &) {
                return FakeResponse::text(body, status, contentType);
            });
            break;
        case Scenario::refused: baseUrl = FakeBackend::closedPortUrl(); break;
        // The https address means that a TLS handshake has to follow the connection. The short
        // limit is put on connecting alone, so of the three limits it is the one to run out.
        case Scenario::connectTimeout:
            serve(MisbehavingServer::Mode::SilentTls);
            baseUrl = server->baseUrl(QStringLiteral("https"));
            applied.connect = 200ms;
            break;
        // A small body would fit into the socket buffers and count as sent although nobody reads
        // it. The large upload is what makes the send limit matter.
        case Scenario::sendTimeout:
            serve(MisbehavingServer::Mode::NeverRead);
            baseUrl = server->baseUrl();
            applied.send = 200ms;
            bigUpload = true;
            break;
        case Scenario::receiveTimeout:
            serve(MisbehavingServer::Mode::Stall);
            baseUrl = server->baseUrl();
            applied.receive = 200ms;
            break;
        // The body is complete and valid JSON, so the failure comes from the connection ending
        // early and not from the text. The user reads that the server could not be reached.
        case Scenario::truncated:
            serve(MisbehavingServer::Mode::Truncated);
            server->body = QByteArray(R"({"content":")") + QByteArray(400, 'x') + QByteArray(R"("})");
            baseUrl = server->baseUrl();
            break;
        case Scenario::reset: serve(MisbehavingServer::Mode::Reset); baseUrl = server->baseUrl(); break;
        case Scenario::htmlPage: serve(MisbehavingServer::Mode::HtmlError); baseUrl = server->baseUrl(); break;
        case Scenario::malformedJson:
            serve(MisbehavingServer::Mode::MalformedJson);
            baseUrl = server->baseUrl();
            // Announces the debug line that the client logs for this failure. QTest fails the test
            // if the line does not appear, so its wording is checked too.
            QTest::ignoreMessage(QtDebugMsg, "API client failure: FormatException");
            break;
        case Scenario::untrustedCertificate:
            serve(MisbehavingServer::Mode::UntrustedTls);
            baseUrl = server->baseUrl(QStringLiteral("https"));
            break;
        }
        if (QTest::currentTestFailed())
            return;

        ClientUnderTest client(baseUrl);
        // Must follow the construction of the client, which sets all three limits to thirty
        // seconds and would undo values set earlier.
        client.transport->setTimeLimits(applied);
        DioResult result;
        if (bigUpload) {
            // Far more than the socket buffers on both sides hold.
            Json payload{{"blob", std::string(8 * 1024 * 1024, 'a')}};
            result = client.post(QStringLiteral("/api/v1/thing"), payload);
        } else {
            result = client.get(QStringLiteral("/api/v1/thing"));
        }
        QVERIFY(!result.ok());
        QCOMPARE(result.failure->kind, kind);
        // A response is attached for a failed status and for no other kind, so code that reads
        // failure->response has to check the kind or the optional first.
        QCOMPARE(result.failure->response.has_value(), kind == DioFailureKind::badResponse);
        if (scenario == Scenario::status)
            QCOMPARE(result.failure->response->statusCode, status);
        if (scenario == Scenario::untrustedCertificate) // the server's certificate was seen and refused
            QVERIFY2(result.failure->message.contains(QLatin1String("self-signed")), qPrintable(result.failure->message));
        const ApiResponse api = ApiResponse::fromResult(result);
        QVERIFY(!api.response);
        QCOMPARE(api.error, std::optional<QString>(text));
    }

    void timeLimitsDoNotCutSlowButTimelyAnswers_data()
    {
        // The large body takes longer to hand over than the small one, which checks that the end
        // of sending is noticed in both cases and the clock for receiving takes over.
        QTest::addColumn<int>("bodySize");
        QTest::newRow("POST small body") << 100;
        QTest::newRow("POST 1 MB body") << 1024 * 1024;
    }
    void timeLimitsDoNotCutSlowButTimelyAnswers()
    {
        QFETCH(int, bodySize);
        // The answer takes longer than the send limit: waiting for it is receiving,
        // not sending, and stays within the receive limit.
        MisbehavingServer server(MisbehavingServer::Mode::Delay);
        // 400ms is twice the send limit of 200ms and well below the receive limit of 2000ms. If
        // waiting for the answer counted as sending, the request would be cut off halfway through
        // the delay.
        server.delayMs = 400;
        QVERIFY(server.start());
        ClientUnderTest client(server.baseUrl());
        client.transport->setTimeLimits(TimeLimits{2000ms, 200ms, 2000ms});
        const DioResult result =
            client.post(QStringLiteral("/api/v1/slow"), Json{{"blob", std::string(size_t(bodySize), 'b')}});
        QVERIFY2(result.ok(), result.failure ? qPrintable(result.failure->message) : "");
        QCOMPARE(result.response->data, (Json{{"ok", true}}));
    }

    void aBackendBackAfterAnOutageAnswersAgain()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/config"), Json{{"ok", true}});
        // The same client is used before, during and after the outage, so whatever it keeps of the
        // lost connection must not spoil the later request.
        ClientUnderTest client(m_backend.baseUrl());
        QVERIFY(client.get(QStringLiteral("/api/v1/config")).ok());
        m_backend.stop();
        const DioResult down = client.get(QStringLiteral("/api/v1/config"));
        QVERIFY(!down.ok());
        QCOMPARE(ApiResponse::fromResult(down).error, std::optional<QString>(QStringLiteral("No internet connection")));
        // The client keeps its base URL, so the backend has to come back at the same address for
        // the last request to reach it.
        QVERIFY(m_backend.restart());
        const DioResult back = client.get(QStringLiteral("/api/v1/config"));
        QVERIFY2(back.ok(), back.failure ? qPrintable(back.failure->message) : "");
    }

    void queryValuesArriveIntact_data()
    {
        QTest::addColumn<QString>("value");
        // These values hold characters that have a meaning in a query or that servers read
        // differently. In the percent row the text already looks encoded, so its own percent sign
        // must be escaped as %25 or it would arrive as "100% off %".
        QTest::newRow("plus") << QStringLiteral("c++ & more");
        QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c&page=9");
        QTest::newRow("hash") << QStringLiteral("red#blue");
        QTest::newRow("spaces") << QStringLiteral("  two  words ");
        QTest::newRow("arabic") << QStringLiteral("قميص أحمر+كبير");
        QTest::newRow("percent") << QStringLiteral("100%25 off %");
        QTest::newRow("question mark and slash") << QStringLiteral("?x=/y");
    }
    void queryValuesArriveIntact()
    {
        QFETCH(QString, value);
        ClientUnderTest client(m_backend.baseUrl());
        client.get(QStringLiteral("/api/v1/products/search"), {{QStringLiteral("name"), value}});
        QCOMPARE(m_backend.requests().size(), 1);
        const RecordedRequest sent = m_backend.requests().first();
        QCOMPARE(sent.path, QStringLiteral("/api/v1/products/search"));
        const QStringList pairs = sent.rawQuery.split(QLatin1Char('&'));
        // One pair shows that an ampersand inside a value did not split it: "a&b=c&page=9" must
        // not turn into a page parameter.
        QCOMPARE(pairs.size(), 1);
        // Many servers read a plus sign in a query as a blank. So a real plus goes out as %2B and
        // a blank as %20, and neither stands bare in the query.
        QVERIFY2(!sent.rawQuery.contains(QLatin1Char('+')) && !sent.rawQuery.contains(QLatin1Char(' ')),
                 qPrintable(sent.rawQuery));
        QCOMPARE(sent.queryValue(QStringLiteral("name")), value);
    }

    void appendQuery_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryParams>("query");
        QTest::addColumn<QString>("expected");
        // The separator depends on how the path ends: a question mark if there is no query yet, an
        // ampersand after an existing one, and nothing more if the path already ends in either
        // sign. Without parameters the path is returned as it is.
        QTest::newRow("no query") << QStringLiteral("/api/v1/x") << QueryParams{} << QStringLiteral("/api/v1/x");
        QTest::newRow("fresh") << QStringLiteral("/api/v1/x") << QueryParams{{QStringLiteral("q"), QStringLiteral("a+b")}}
                               << QStringLiteral("/api/v1/x?q=a%2Bb");
        QTest::newRow("existing query") << QStringLiteral("/api/v1/x?limit=10")
                                        << QueryParams{{QStringLiteral("q"), QStringLiteral("a&b")},
                                                       {QStringLiteral("t"), QStringLiteral("x#y")}}
                                        << QStringLiteral("/api/v1/x?limit=10&q=a%26b&t=x%23y");
        QTest::newRow("ends with ?") << QStringLiteral("/api/v1/x?") << QueryParams{{QStringLiteral("q"), QStringLiteral("a b")}}
                                     << QStringLiteral("/api/v1/x?q=a%20b");
        QTest::newRow("ends with &") << QStringLiteral("/api/v1/x?a=1&")
                                     << QueryParams{{QStringLiteral("q"), QStringLiteral("=")}}
                                     << QStringLiteral("/api/v1/x?a=1&q=%3D");
        // Keys are encoded like values, so an ampersand within a name does not begin a new pair.
        QTest::newRow("key encoded") << QStringLiteral("/api/v1/x") << QueryParams{{QStringLiteral("a&b"), QStringLiteral("1")}}
                                     << QStringLiteral("/api/v1/x?a%26b=1");
    }
    void appendQuery()
    {
        QFETCH(QString, path);
        QFETCH(QueryParams, query);
        QFETCH(QString, expected);
        // The leading colons reach the free function hidden by this slot's name.
        QCOMPARE(::appendQuery(path, query), expected);
    }

    void appendedValuesArriveBesideTheExistingQuery()
    {
        ClientUnderTest client(m_backend.baseUrl());
        client.get(QStringLiteral("/api/v1/products?limit=10&offset=1"),
                   {{QStringLiteral("brand"), QStringLiteral("A&B+C")}, {QStringLiteral("tag"), QStringLiteral("#new")}});
        const RecordedRequest sent = m_backend.requests().value(0);
        // Two pairs written in the path and two passed as parameters make four. A fifth would mean
        // that the ampersand in "A&B+C" had gone out bare.
        QCOMPARE(sent.rawQuery.split(QLatin1Char('&')).size(), 4);
        QCOMPARE(sent.queryValue(QStringLiteral("limit")), QStringLiteral("10"));
        QCOMPARE(sent.queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        QCOMPARE(sent.queryValue(QStringLiteral("brand")), QStringLiteral("A&B+C"));
        QCOMPARE(sent.queryValue(QStringLiteral("tag")), QStringLiteral("#new"));
    }

    void postSendsTheBodyAsJson()
    {
        m_backend.onJson("POST", QStringLiteral("/api/v1/echo"), Json{{"ok", true}});
        ClientUnderTest client(m_backend.baseUrl());
        Json body;
        // The fields must go out in the order they are set here, since the sent bytes are compared
        // as a whole. The amount also has to stay 2.0 and not shrink to 2.
        body["current_language"] = "en";
        body["_method"] = "put";
        body["amount"] = 2.0;
        body["bad"] = std::string("x\xff", 2); // a stray byte must not throw out of post()
        QVERIFY(client.post(QStringLiteral("/api/v1/echo"), body).ok());
        QVERIFY(client.post(QStringLiteral("/api/v1/echo")).ok());
        const auto sent = m_backend.requestsTo(QStringLiteral("/api/v1/echo"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].body, QByteArray("{\"current_language\":\"en\",\"_method\":\"put\",\"amount\":2.0,"
                                          "\"bad\":\"x\xef\xbf\xbd\"}"));
        // A post without a body sends no bytes at all, not the JSON word null or an empty object.
        QVERIFY(sent[1].body.isEmpty());
    }

    // What the tests' waits rest on: an answer kept back comes when it is released, and
    // a request counts as in flight from its start until its answer or failure has come.
    void heldAnswersComeWhenReleasedAndRequestsCountUntilAnswered()
    {
        m_backend.on("GET", QStringLiteral("/api/v1/held"), [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"ok", true}});
            answer.held = true;
            return answer;
        });
        ClientUnderTest client(m_backend.baseUrl());
        // Attached before the first request so that none is missed. It watches the client's
        // transport, while heldCount() below looks at the same exchange from the backend's side.
        const auto sent = SentRequests::attachTo(*client.transport);
        QCoro::Task<DioResult> held = client.dio->get(QStringLiteral("/api/v1/held"));
        // No event loop has run since the call, so this shows that a request is counted from the
        // moment it is started and not from its arrival at the backend.
        QCOMPARE(sent->paths(), QStringList{QStringLiteral("/api/v1/held")});
        QCOMPARE(sent->inFlight(), 1);
        // The request has to be with the backend before it is released; releasing earlier would
        // find nothing to let go.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(sent->inFlight(), 1);
        QCOMPARE(m_backend.releaseHeld(), 1);
        QCOMPARE(m_backend.heldCount(), 0);
        QTRY_COMPARE(sent->inFlight(), 0);
        QVERIFY(QCoro::waitFor(std::move(held)).ok());

        ClientUnderTest refused(FakeBackend::closedPortUrl());
        const auto failed = SentRequests::attachTo(*refused.transport);
        QVERIFY(!refused.get(QStringLiteral("/api/v1/config")).ok());
        // A failed connection must bring the count back to zero too, or a test that waits for no
        // requests in flight would wait until it times out.
        QCOMPARE(failed->inFlight(), 0);
        QCOMPARE(failed->countTo(QStringLiteral("/api/v1/config")), 1);
    }

    // A read under way when the language changes would hand its caller the shop's texts
    // in the language left: it is asked again in the new one, and the answer says which
    // language it was asked in (what the cache keeps with it).
    void readUnderWayWhenTheLanguageChangesIsAskedAgain()
    {
        m_backend.on("GET", QStringLiteral("/api/v1/categories"), [](const RecordedRequest &request) {
            const bool arabic = request.header("lang") == "ar";
            FakeResponse answer = FakeResponse::json(Json{{"name", arabic ? "الإلكترونيات" : "Electronics"}});
            // Only the Arabic answer is kept back. The repeated request asks in English and is
            // answered at once, so the read can finish without a second release.
            answer.held = arabic;
            return answer;
        });
        // No language is stored, so the client starts with ar and its first request is the one
        // held back.
        ClientUnderTest client(m_backend.baseUrl());
        QCoro::Task<DioResult> read = client.dio->get(QStringLiteral("/api/v1/categories"));
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // The change falls while the first answer is still held. When that answer is released it
        // is dropped in favour of a second request, so the caller's single task ends with the
        // English text.
        client.dio->updateHeader(std::nullopt, QStringLiteral("en"));
        QCOMPARE(m_backend.releaseHeld(), 1);
        const DioResult result = QCoro::waitFor(std::move(read));
        QVERIFY(result.ok());
        QCOMPARE(result.response->data.root()["name"].toString(), QStringLiteral("Electronics"));
        QCOMPARE(result.response->requestLanguage, QByteArray("en"));
        const QList<RecordedRequest> asked = m_backend.requestsTo(QStringLiteral("/api/v1/categories"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).header("lang"), QByteArray("ar"));
        QCOMPARE(asked.at(1).header("lang"), QByteArray("en"));

        // Without a change it is asked once, and a write says its language too.
        m_backend.clearRequests();
        // The language is already en here, so the answer matches the one in force and no repeat is
        // due.
        const DioResult again = client.get(QStringLiteral("/api/v1/categories"));
        QCOMPARE(again.response->requestLanguage, QByteArray("en"));
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/categories")), 1);
        m_backend.onJson("POST", QStringLiteral("/api/v1/note"), Json{{"ok", true}});
        QCOMPARE(client.post(QStringLiteral("/api/v1/note")).response->requestLanguage, QByteArray("en"));
    }

    // A GET the backend acts on (a placement, a cancellation) is never asked again, also
    // when the language changes while it is under way: its one answer is the caller's.
    void anActionSentAsGetGoesOutOnce()
    {
        m_backend.on("GET", QStringLiteral("/api/v1/order/cancel-order"), [](const RecordedRequest &request) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "Order cancelled"}});
            // Holding just the Arabic answer lets a wrongly repeated request through at once, in
            // English, where the count and the language below would reveal it.
            answer.held = request.header("lang") == "ar";
            return answer;
        });
        ClientUnderTest client(m_backend.baseUrl());
        client.dio->updateHeader(std::nullopt, QStringLiteral("ar"));
        QCoro::Task<DioResult> action =
            client.dio->getOnce(QStringLiteral("/api/v1/order/cancel-order"), {{QStringLiteral("order_id"), QStringLiteral("7")}});
        QTRY_COMPARE(m_backend.heldCount(), 1);
        client.dio->updateHeader(std::nullopt, QStringLiteral("en"));
        QCOMPARE(m_backend.releaseHeld(), 1);
        const DioResult result = QCoro::waitFor(std::move(action));
        QVERIFY(result.ok());
        // The caller gets the answer in the language left behind, and the result says so, which
        // lets a cache or a screen tell it from a text in the new language.
        QCOMPARE(result.response->requestLanguage, QByteArray("ar"));
        const QList<RecordedRequest> asked = m_backend.requestsTo(QStringLiteral("/api/v1/order/cancel-order"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).header("lang"), QByteArray("ar"));
    }

    void deleteSendsNoBody()
    {
        m_backend.onJson("DELETE", QStringLiteral("/api/v1/wish-list/remove"), Json{{"ok", true}});
        ClientUnderTest client(m_backend.baseUrl());
        // The query is written into the path and has to arrive as a parameter, because a delete
        // has no body to carry the id.
        const DioResult result = QCoro::waitFor(client.dio->delete_(QStringLiteral("/api/v1/wish-list/remove?product_id=5")));
        QVERIFY(result.ok());
        const RecordedRequest sent = m_backend.requests().value(0);
        QCOMPARE(sent.method, QByteArray("DELETE"));
        QCOMPARE(sent.queryValue(QStringLiteral("product_id")), QStringLiteral("5"));
        QVERIFY(sent.body.isEmpty());
    }

    // The logging interceptor as the registry attaches it (a line width of 200), on
    // every kind of exchange: each hook hands on exactly what it was given (an
    // interceptor after it sees what one before it saw), only answers are walked, in
    // pieces of the width, and nothing is written: not to Qt's log, not to the
    // process's standard output or error.
    void loggingInterceptorHandsOnAndWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("answerLength");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("pieces");
        // The pieces are the answer's length divided by the width of 200, rounded up: 450 gives
        // 200, 200 and 50, so three, while 200 gives one and 201 gives two. Failures give none,
        // and for a POST the answer is counted, not the sent body.
        QTest::newRow("long answer") << QByteArray("GET") << 200 << 450 << true << 3;
        QTest::newRow("answer as long as a line") << QByteArray("GET") << 200 << 200 << true << 1;
        QTest::newRow("one past a line") << QByteArray("GET") << 200 << 201 << true << 2;
        QTest::newRow("sent body") << QByteArray("POST") << 200 << 450 << true << 3;
        QTest::newRow("failed status, long body") << QByteArray("GET") << 404 << 450 << true << 0;
        QTest::newRow("no connection") << QByteArray("GET") << 0 << 0 << false << 0;
    }

    void loggingInterceptorHandsOnAndWritesNothing()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(int, answerLength);
        QFETCH(bool, reachable);
        QFETCH(int, pieces);
        const QByteArray answer = answerBody(answerLength);
        m_backend.on(method, QStringLiteral("/api/v1/long"), [answer, status](const RecordedRequest &) {
            return FakeResponse::text(answer, status, "application/json");
        });

        // Hooks on either side of the logging interceptor, which DioClient appends.
        auto before = std::make_shared<SeenByHooks>();
        auto transport = std::make_shared<HttpTransport>();
        // Interceptors are kept in the order they are added: this one before the client is built,
        // which appends the logger, and the second recorder after it. The logger therefore sits
        // between the two.
        transport->addInterceptor(before);
        QTemporaryDir dir;
        auto store = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        auto logger = std::make_shared<LoggingInterceptor>(200);
        DioClient dio(reachable ? m_backend.baseUrl() : FakeBackend::closedPortUrl(), transport, logger, store);
        auto after = std::make_shared<SeenByHooks>();
        transport->addInterceptor(after);

        DioResult result;
        // Just the exchange is captured. The checks come afterwards, so a failure report from
        // QTest is not mistaken for output of the interceptor.
        const QByteArray written = writtenWhile([&] {
            const QString path = QStringLiteral("/api/v1/long");
            result = method == "POST" ? QCoro::waitFor(dio.post(path, Json{{"note", "a body"}}))
                                      : QCoro::waitFor(dio.get(path));
        });

        QVERIFY2(written.isEmpty(), written.constData());
        QCOMPARE(result.ok(), reachable && status == 200);
        // One entry for the request and one for its end, be it a response or a failure. A third
        // would mean that a hook ran twice.
        QCOMPARE(before->seen.size(), 2);
        QCOMPARE(after->seen, before->seen);
        QCOMPARE(logger->lastPieceCount(), pieces);
        if (result.ok()) {
            QCOMPARE(result.response->rawBody, answer);
            // The data is compared with a separate parse of the sent bytes, so a change to the
            // decoded form is noticed even if the raw body stayed intact.
            QCOMPARE(result.response->data, Json::parse(answer.toStdString()));
        } else if (reachable) {
            QCOMPARE(result.failure->kind, DioFailureKind::badResponse);
            QCOMPARE(result.failure->response->rawBody, answer);
        } else {
            QCOMPARE(result.failure->kind, DioFailureKind::connectionError);
        }

        // Called directly, the hooks change nothing either.
        if (result.ok()) {
            HttpResponse copy = *result.response;
            logger->onResponse(copy);
            QCOMPARE(copy.rawBody, result.response->rawBody);
            QCOMPARE(copy.data, result.response->data);
            QCOMPARE(copy.statusCode, 200);
        } else {
            DioFailure copy = *result.failure;
            logger->onError(copy);
            QCOMPARE(SeenByHooks::describe(copy), SeenByHooks::describe(*result.failure));
        }
        // Built by hand with the transport's present headers, so the request hook is checked on
        // its own, without sending anything.
        RequestOptions options{method, QStringLiteral("/api/v1/long"), transport->headers(), "{}"};
        const QString asGiven = SeenByHooks::describe(options);
        logger->onRequest(options);
        QCOMPARE(SeenByHooks::describe(options), asGiven);
    }

    void loggingInterceptorWithoutWidthDoesNotDivideByZero()
    {
        // A width of zero is treated as one: the ten bytes are walked in ten pieces, and the walk
        // comes to an end.
        LoggingInterceptor interceptor(0);
        HttpResponse response;
        response.rawBody = QByteArray(10, 'a');
        interceptor.onResponse(response);
        QCOMPARE(interceptor.lastPieceCount(), 10);
    }

private:
    // One object for the whole class. Tests that stop it must start it again, as the outage test
    // does, since the tests that follow use the same address.
    FakeBackend m_backend;
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included after it.
QORVEL_TEST_MAIN(TestDioClient)
#include "tst_dio_client.moc"
