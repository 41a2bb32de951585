/*
 * Runs postMultipart() against local HTTP servers and checks both ends of the exchange: what the
 * server received and what the MultipartResponse tells the caller. A test fills a
 * MultipartRequest, blocks on the coroutine with QCoro::waitFor(), then reads the request recorded
 * by the shared FakeBackend, or the raw head kept by a MisbehavingServer where exact header bytes
 * count. A 422 is an answer just as a 200 is; an unreadable file or a refused connection instead
 * leaves answered() false and sets failure. The backend lives through the whole run, so init()
 * must empty it before each test.
 */
#include "data/datasource/remote/dio/multipart_upload.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "misbehaving_server.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

// Returns the full path, or an empty string when the file cannot be opened. The local QFile
// closes, and so flushes, on return, which lets the upload read every byte. The file lasts only as
// long as dir, so the caller keeps dir alive until the request is done.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

} // namespace

class TestMultipartUpload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Runs before each test function and each data row, which is why requests() can be read from
    // index 0 and compared with exact counts.
    void init()
    {
        m_backend.removeHandlers();
        m_backend.clearRequests();
    }

    void fieldsThenFilesWithTheOneHeader()
    {
        QTemporaryDir dir;
        // The length is given because the text holds a NUL: 4 + 13 + 3 = 20 bytes, where a
        // constructor without it would stop after 17.
        QByteArray jpeg("\xff\xd8\xff\xe0 first image \x00\x01\x02", 20);
        // 8 + 70000 bytes pass 64 KiB, so a body cut off at such a buffer size would fail the
        // comparison below.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(70000, '\x07');
        const QString first = writeFile(dir, QStringLiteral("photo one.jpg"), jpeg);
        const QString second = writeFile(dir, QStringLiteral("scan.png"), png);
        m_backend.onJson("POST", QStringLiteral("/api/v1/customer/update-profile"), Json{{"message", "updated"}});

        MultipartRequest request;
        request.baseUrl = m_backend.baseUrl();
        request.path = QStringLiteral("/api/v1/customer/update-profile");
        request.token = QStringLiteral("tok-9");
        request.fields = {{QStringLiteral("f_name"), QStringLiteral("سارة")},
                          {QStringLiteral("_method"), QStringLiteral("put")}};
        request.files = {MultipartFile{QStringLiteral("image[]"), first},
                         MultipartFile{QStringLiteral("image[]"), second}};
        const MultipartResponse response = QCoro::waitFor(postMultipart(request));

        QVERIFY(response.answered());
        QCOMPARE(response.statusCode, 200);
        QCOMPARE(JsonDocument::parse(response.body).value_or(JsonDocument()), (Json{{"message", "updated"}}));

        QCOMPARE(m_backend.requests().size(), 1);
        const RecordedRequest sent = m_backend.requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, request.path);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-9"));
        QVERIFY(!sent.hasHeader("lang"));
        QVERIFY(!sent.hasHeader("Accept"));
        // Only the start is compared, since the boundary parameter follows the type.
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));

        const QList<MultipartPart> parts = sent.multipartParts();
        // Two fields and two files, in that order; the repeated name image[] must give two parts
        // and not overwrite the first.
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0].name(), QByteArray("f_name"));
        QVERIFY(!parts[0].hasFileName());
        QCOMPARE(QString::fromUtf8(parts[0].body), QStringLiteral("سارة"));
        QCOMPARE(parts[1].name(), QByteArray("_method"));
        QCOMPARE(parts[1].body, QByteArray("put"));
        QCOMPARE(parts[2].name(), QByteArray("image[]"));
        QCOMPARE(parts[2].fileName(), QByteArray("photo one.jpg"));
        QCOMPARE(parts[2].header("Content-Type"), QByteArray("image/jpg"));
        QCOMPARE(parts[2].body, jpeg);
        QCOMPARE(parts[3].name(), QByteArray("image[]"));
        QCOMPARE(parts[3].fileName(), QByteArray("scan.png"));
        // A .png goes out as image/jpg too: the part's type does not follow the file's name or
        // content.
        QCOMPARE(parts[3].header("Content-Type"), QByteArray("image/jpg"));
        QCOMPARE(parts[3].body, png);
    }

    void fieldNameIsTheCallers_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::newRow("image[]") << QStringLiteral("image[]");
        QTest::newRow("images[]") << QStringLiteral("images[]");
        QTest::newRow("image") << QStringLiteral("image");
        QTest::newRow("file") << QStringLiteral("file");
    }
    void fieldNameIsTheCallers()
    {
        QFETCH(QString, fieldName);
        QTemporaryDir dir;
        MultipartRequest request;
        request.baseUrl = m_backend.baseUrl();
        request.path = QStringLiteral("/api/v1/upload");
        request.files = {MultipartFile{fieldName, writeFile(dir, QStringLiteral("a.jpg"), "abc")}};
        // No handler is set for this path, so only the fact of an answer is checked, not its
        // status.
        QVERIFY(QCoro::waitFor(postMultipart(request)).answered());
        // value(0) gives an empty request when none was recorded, so the size check fails in place
        // of an out-of-range access.
        const QList<MultipartPart> parts = m_backend.requests().value(0).multipartParts();
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts[0].name(), fieldName.toUtf8());
        QCOMPARE(parts[0].fileName(), QByteArray("a.jpg"));
    }

    void errorStatusesAreAnswersForTheFeature()
    {
        m_backend.onJson("POST", QStringLiteral("/api/v1/refund"), Json{{"errors", Json::array({{{"message", "Too big"}}})}},
                         422);
        MultipartRequest request;
        request.baseUrl = m_backend.baseUrl();
        request.path = QStringLiteral("/api/v1/refund");
        request.fields = {{QStringLiteral("order_details_id"), QStringLiteral("4")}};
        const MultipartResponse response = QCoro::waitFor(postMultipart(request));
        QVERIFY(response.answered());
        QCOMPARE(response.statusCode, 422);
        QCOMPARE(JsonDocument::parse(response.body)->root()["errors"].at(0)["message"].toString(), QStringLiteral("Too big"));
    }

    void emptyTokenSendsBearerAlone()
    {
        MisbehavingServer raw(MisbehavingServer::Mode::Delay);
        QVERIFY(raw.start());
        MultipartRequest request;
        request.baseUrl = raw.baseUrl();
        request.path = QStringLiteral("/api/v1/chat/send");
        request.fields = {{QStringLiteral("message"), QStringLiteral("hi")}};
        QVERIFY(QCoro::waitFor(postMultipart(request)).answered());
        const QByteArray head = raw.requestHeads.value(0);
        // The space after Bearer is part of the check, hence the raw head; it is printed on
        // failure.
        QVERIFY2(head.contains("\r\nAuthorization: Bearer \r\n"), head.constData());
        QVERIFY(!head.contains("\r\nlang:"));
        // The leading line break and the colon pin the whole header name, so Accept-Encoding would
        // not match.
        QVERIFY(!head.contains("\r\nAccept:"));
    }

    void namesCannotBreakOutOfTheirQuotes()
    {
        QTemporaryDir dir;
        MultipartRequest request;
        request.baseUrl = m_backend.baseUrl();
        request.path = QStringLiteral("/api/v1/upload");
        // Sent unescaped, this name would close its quotes early and add a parameter x with the
        // value y. Each quote must arrive as %22.
        request.fields = {{QStringLiteral("a\"; x=\"y"), QStringLiteral("v")}};
        request.files = {MultipartFile{QStringLiteral("image"), writeFile(dir, QStringLiteral("say \"hi\".jpg"), "x")}};
        QVERIFY(QCoro::waitFor(postMultipart(request)).answered());
        const QList<MultipartPart> parts = m_backend.requests().value(0).multipartParts();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].name(), QByteArray("a%22; x=%22y"));
        QCOMPARE(parts[0].dispositionParameter("x"), QByteArray());
        QCOMPARE(parts[1].fileName(), QByteArray("say %22hi%22.jpg"));
    }

    void unreadableFileSendsNothing()
    {
        MultipartRequest request;
        request.baseUrl = m_backend.baseUrl();
        request.path = QStringLiteral("/api/v1/upload");
        request.files = {MultipartFile{QStringLiteral("image"), QStringLiteral("/nonexistent/dir/missing.jpg")}};
        const MultipartResponse response = QCoro::waitFor(postMultipart(request));
        QVERIFY(!response.answered());
        QCOMPARE(response.failure->kind, DioFailureKind::other);
        // Status 0 and an empty request list show that the failure is settled before anything
        // reaches the server.
        QCOMPARE(response.statusCode, 0);
        QCOMPARE(m_backend.requests().size(), 0);
    }

    void unreachableServerIsATransportFailure()
    {
        QTcpServer probe;
        // Port 0 lets the system pick a free port; once the probe is closed nothing listens there,
        // so the connection is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        MultipartRequest request;
        request.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        request.path = QStringLiteral("/api/v1/upload");
        const MultipartResponse response = QCoro::waitFor(postMultipart(request));
        QVERIFY(!response.answered());
        QCOMPARE(response.failure->kind, DioFailureKind::connectionError);
    }

private:
    FakeBackend m_backend;
};

QORVEL_TEST_MAIN(TestMultipartUpload)
#include "tst_multipart_upload.moc"
