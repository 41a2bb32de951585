/*
 * Runs the desktop download helper against local servers and checks what ends up on disk, under
 * which name, and what is then opened or only shown in its folder. A fake backend answers by file
 * name, the helper's file handler is swapped for one that records into a list, and the tests
 * compare that list, the returned result and the contents of the Downloads folder. Folder, list,
 * recorded requests and stall limit are shared by the tests, so they are reset before every test
 * row. Coroutine calls are driven to completion by a blocking wait.
 */
#include "test_env.h"
#include "fake_backend.h"
#include "misbehaving_server.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "helper/desktop_download_helper.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using FileAction = DesktopDownloadHelper::FileAction;

namespace {

// Served as the body of ordinary .pdf requests and passed to saveBytes, so one constant serves
// both for sending and for comparing what was saved.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
// The literal is split after \x7f because the E of ELF is itself a hex digit and would be
// swallowed by the escape. The explicit length of 8 keeps the trailing zero byte, and 56 zeros
// bring the whole to 64 bytes.
const QByteArray kElf = QByteArray("\x7f" "ELF\x02\x01\x01\x00", 8) + QByteArray(56, '\0');

QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

// A file that can't be opened gives an empty array. Since the tests compare against non-empty
// content, a missing file fails the comparison instead of passing unnoticed.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QtTest runs the private slots in order of declaration, and a slot ending in _data feeds its rows
// to the slot of the same name. Helpers that aren't tests therefore stay in the plain private
// section, or QtTest would run them too.
class TestDownloads : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_files;
    // Filled by the handler set in initTestCase, in call order, so first() and last() tell which
    // action a given save led to. It is emptied before every row, which is why tests can check
    // exact sizes.
    QList<QPair<FileAction, QString>> m_handled;

    // Blocks until the coroutine has finished, running an event loop meanwhile so that network
    // replies can arrive. Tests that need two transfers at once call the helper directly instead.
    DownloadResult download(const QString &url, const QString &name)
    {
        return QCoro::waitFor(DesktopDownloadHelper::download(url, name));
    }
    QString fileUrl(const QString &path) const { return m_files.baseUrl() + path; }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_files.start());
        // The order of the checks matters: missing.pdf and names starting with "program" also end
        // in .pdf, so they must be tested before the general PDF case. Names that match nothing,
        // such as notes or run.sh.txt, get plain text.
        m_files.on("GET", QStringLiteral("/files/*"), [](const RecordedRequest &request) {
            const QString name = request.path.section(QLatin1Char('/'), -1);
            if (name == QLatin1String("missing.pdf"))
                return FakeResponse::text("not here", 404);
            // Declared as application/pdf and named .pdf but holding ELF bytes, so only a look at
            // the content can tell it from a real document.
            if (name.endsWith(QLatin1String(".pdf")) && name.startsWith(QLatin1String("program")))
                return FakeResponse::text(kElf, 200, "application/pdf");
            if (name.endsWith(QLatin1String(".pdf")))
                return FakeResponse::text(kPdf, 200, "application/pdf");
            if (name.endsWith(QLatin1String(".sh")) || name.endsWith(QLatin1String(".desktop")))
                return FakeResponse::text("#!/bin/sh\necho hello\n", 200, "text/plain");
            if (name.endsWith(QLatin1String(".exe")))
                return FakeResponse::text(QByteArray("MZ") + QByteArray(62, '\0'), 200, "application/octet-stream");
            return FakeResponse::text("plain text\n", 200, "text/plain");
        });
        m_files.on("GET", QStringLiteral("/slow/*"), [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::text(kPdf, 200, "application/pdf");
            // The delay keeps a transfer under way long enough for a second one to start before
            // the first has its reply.
            response.delayMs = 50;
            return response;
        });
        // The lambda captures this, so the handler must not outlive the test object;
        // cleanupTestCase replaces it with an empty one.
        DesktopDownloadHelper::setFileHandler(
            [this](FileAction action, const QString &path) { m_handled.append({action, path}); });
    }

    // QtTest calls this before every test function and again for every data row. The folder is
    // deleted with all it holds, so no test can count on files of an earlier one, and a test that
    // needs the folder beforehand creates it with mkpath.
    void init()
    {
        QDir(downloads()).removeRecursively();
        m_handled.clear();
        m_files.clearRequests();
        // stalledTransferEndsAndLeavesNoFile lowers the limit and doesn't put it back; without
        // this line the short limit would carry over into later tests.
        DesktopDownloadHelper::setStallLimit(DesktopDownloadHelper::kDefaultStallLimit);
    }

    void cleanupTestCase()
    {
        DesktopDownloadHelper::setFileHandler({});
        QDir(downloads()).removeRecursively();
    }

    // The rows fix the order of choice: a name that isn't blank wins over the URL, a blank one
    // falls back to the last segment of the URL's path, and "download" is used when neither gives
    // anything.
    void safeNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks, path ends in manual.pdf")
            << QStringLiteral("   ") << QStringLiteral("https://cdn.example/docs/manual.pdf") << QStringLiteral("manual.pdf");
        QTest::newRow("colon and slash") << QStringLiteral("a:b/c.txt") << QString() << QStringLiteral("a_b_c.txt");
        QTest::newRow("no name, no path") << QString() << QStringLiteral("https://cdn.example") << QStringLiteral("download");
        QTest::newRow("no name, bare slash") << QString() << QStringLiteral("https://cdn.example/") << QStringLiteral("download");
        QTest::newRow("no name, unreadable url") << QString() << QStringLiteral("http://[broken") << QStringLiteral("download");
        QTest::newRow("decoded segment")
            << QString() << QStringLiteral("https://cdn.example/a/My%20Book.epub?x=1") << QStringLiteral("My Book.epub");
        // Nine forbidden characters become nine underscores: each is replaced on its own, and a
        // run of them isn't merged.
        QTest::newRow("every forbidden sign") << QStringLiteral("<>:\"/\\|?*") << QString() << QStringLiteral("_________");
        // The literals are broken after \x01 and \x1f because the letters b and c that follow are
        // hex digits and would otherwise join the escape.
        QTest::newRow("control characters")
            << QStringLiteral("a\x01" "b\x1f" "c\tz.txt") << QString() << QStringLiteral("a_b_c_z.txt");
        QTest::newRow("trimmed") << QStringLiteral("  report.pdf \n") << QString() << QStringLiteral("report.pdf");
        // Only the slashes are replaced, the dots stay. Without a separator the result is one
        // plain file name and can't lead to a folder above.
        QTest::newRow("climbing out") << QStringLiteral("../../.bashrc") << QString() << QStringLiteral(".._.._.bashrc");
        // The URL here ends in a usable segment, x, yet the expected name is "download": a name
        // made only of dots isn't treated like a blank one that falls back to the URL.
        QTest::newRow("dots only") << QStringLiteral("..") << QStringLiteral("https://cdn.example/x") << QStringLiteral("download");
        // The segment is decoded before its last part is taken: a%2F..%2Fb.pdf turns into
        // a/../b.pdf, of which b.pdf remains.
        QTest::newRow("encoded slash in the path")
            << QString() << QStringLiteral("https://cdn.example/a%2F..%2Fb.pdf") << QStringLiteral("b.pdf");
    }

    void safeNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(DesktopDownloadHelper::safeFileName(fileName, url), expected);
    }

    // Counting starts at 1, which leaves the name alone, so the first duplicate gets (2). The
    // number goes before the last dot, unless that dot opens the name: .bashrc counts as having no
    // extension.
    void numberedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first is itself") << QStringLiteral("report.pdf") << 1 << QStringLiteral("report.pdf");
        QTest::newRow("before the extension") << QStringLiteral("report.pdf") << 3 << QStringLiteral("report (3).pdf");
        QTest::newRow("no extension") << QStringLiteral("README") << 2 << QStringLiteral("README (2)");
        QTest::newRow("leading dot only") << QStringLiteral(".bashrc") << 2 << QStringLiteral(".bashrc (2)");
        QTest::newRow("last dot") << QStringLiteral("archive.tar.gz") << 2 << QStringLiteral("archive.tar (2).gz");
    }

    void numberedNames()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(DesktopDownloadHelper::numberedName(name, n), expected);
    }

    // Unlike numberedName, this scheme starts at 0, puts no blank before the bracket and takes
    // base and extension apart, so the first duplicate is 57(1).pdf and not 57 (2).pdf.
    void counterNames_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first is itself") << 0 << QStringLiteral("57.pdf");
        QTest::newRow("then 1, no blank") << 1 << QStringLiteral("57(1).pdf");
        QTest::newRow("then 2") << 2 << QStringLiteral("57(2).pdf");
    }

    void counterNames()
    {
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(DesktopDownloadHelper::counterName(QStringLiteral("57"), QStringLiteral(".pdf"), n), expected);
    }

    void savedBytesTakeTheNextFreeCounter()
    {
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            const DownloadResult result = DesktopDownloadHelper::saveBytes(kPdf, QStringLiteral("57"), QStringLiteral(".pdf"));
            QVERIFY(result.ok());
            QCOMPARE(contentsOf(*result.path), kPdf);
            names << QFileInfo(*result.path).fileName();
        }
        QCOMPARE(names, (QStringList{QStringLiteral("57.pdf"), QStringLiteral("57(1).pdf"), QStringLiteral("57(2).pdf")}));
        QCOMPARE(m_handled.size(), 3);
        QCOMPARE(m_handled.first().first, FileAction::open);
        // Bytes that are no PDF under a PDF's name are shown in their folder, not opened.
        const DownloadResult program = DesktopDownloadHelper::saveBytes(kElf, QStringLiteral("58"), QStringLiteral(".pdf"));
        QVERIFY(program.ok());
        QCOMPARE(m_handled.last().first, FileAction::reveal);
    }

    // saveBytes rejects such a base outright, where safeFileName would have replaced the
    // characters. An empty base is refused as well and gets no fallback name.
    void savedBytesRefuseNamesThatAreNoPlainName_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("a folder above") << QStringLiteral("../57");
        QTest::newRow("a path") << QStringLiteral("a/57");
        QTest::newRow("empty") << QString();
        QTest::newRow("a colon") << QStringLiteral("c:57");
    }

    void savedBytesRefuseNamesThatAreNoPlainName()
    {
        QFETCH(QString, base);
        const DownloadResult result = DesktopDownloadHelper::saveBytes(kPdf, base, QStringLiteral(".pdf"));
        QVERIFY(!result.ok());
        QVERIFY(QDir(downloads()).entryList(QDir::Files).isEmpty());
        QVERIFY(m_handled.isEmpty());
    }

    void aFullDiskLeavesNoSavedBytes()
    {
        DesktopDownloadHelper::setFileSystemLimit(16);
        const DownloadResult result = DesktopDownloadHelper::saveBytes(kPdf, QStringLiteral("57"), QStringLiteral(".pdf"));
        // Lifted before the first check, because a failing QVERIFY or QCOMPARE returns from the
        // function at once and init doesn't reset this limit. Left in place, it would also hit the
        // tests that follow.
        DesktopDownloadHelper::setFileSystemLimit(std::nullopt);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure->kind, DownloadFailureKind::fileSystem);
        QVERIFY(QDir(downloads()).entryList(QDir::Files).isEmpty());
        QVERIFY(m_handled.isEmpty());
    }

    void aFullDiskCutsADownloadAndLeavesNoFile()
    {
        DesktopDownloadHelper::setFileSystemLimit(16);
        const DownloadResult result = download(fileUrl(QStringLiteral("/files/manual.pdf")), QString());
        DesktopDownloadHelper::setFileSystemLimit(std::nullopt);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure->kind, DownloadFailureKind::fileSystem);
        QVERIFY(QDir(downloads()).entryList(QDir::Files).isEmpty());
    }

    void aLongNameStillFits()
    {
        // Each of the 300 letters takes two bytes in UTF-8, so the input has 604 bytes with its
        // extension. The bound is on bytes, not characters, as common file systems allow 255 bytes
        // per name. With 240 as the limit and four bytes for .pdf, at most 118 letters remain.
        const QString name = DesktopDownloadHelper::safeFileName(QString(300, QChar(0x0639)) + QStringLiteral(".pdf"), {});
        QVERIFY(name.toUtf8().size() <= 240);
        QVERIFY(name.endsWith(QLatin1String(".pdf")));
        const DownloadResult result = download(fileUrl(QStringLiteral("/files/long.pdf")), name);
        QVERIFY2(result.ok(), qPrintable(result.failure ? result.failure->message : QString()));
    }

    void savesUnderTheNameAndOpensThePdf()
    {
        const DownloadResult result = download(fileUrl(QStringLiteral("/files/manual.pdf")), QStringLiteral("  "));
        QVERIFY(result.ok());
        QCOMPARE(*result.path, QDir(downloads()).filePath(QStringLiteral("manual.pdf")));
        QCOMPARE(contentsOf(*result.path), kPdf);
        QCOMPARE(m_handled.size(), 1);
        QCOMPARE(m_handled.first().first, FileAction::open);
        QCOMPARE(m_handled.first().second, *result.path);
    }

    // The search takes the first free number: with report.pdf and report (2).pdf present, the next
    // is report (3).pdf. README has no extension, so its number goes at the end.
    void takenNamesGetANumber()
    {
        QDir().mkpath(downloads());
        for (const char *taken : {"report.pdf", "report (2).pdf"}) {
            QFile file(QDir(downloads()).filePath(QString::fromLatin1(taken)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        const DownloadResult third = download(fileUrl(QStringLiteral("/files/a.pdf")), QStringLiteral("report.pdf"));
        QCOMPARE(QFileInfo(*third.path).fileName(), QStringLiteral("report (3).pdf"));
        // What was there stays as it was.
        QCOMPARE(contentsOf(QDir(downloads()).filePath(QStringLiteral("report.pdf"))), QByteArray("mine"));
        const DownloadResult plain = download(fileUrl(QStringLiteral("/files/notes")), QStringLiteral("README"));
        const DownloadResult again = download(fileUrl(QStringLiteral("/files/notes")), QStringLiteral("README"));
        QCOMPARE(QFileInfo(*plain.path).fileName(), QStringLiteral("README"));
        QCOMPARE(QFileInfo(*again.path).fileName(), QStringLiteral("README (2)"));
    }

    void twoDownloadsOfOneNameMakeTwoFiles()
    {
        // A QCoro task starts running when it is created, not when it is awaited. Both transfers
        // are thus under way and after the same name before the first wait.
        QCoro::Task<DownloadResult> first =
            DesktopDownloadHelper::download(fileUrl(QStringLiteral("/slow/one.pdf")), QStringLiteral("same.pdf"));
        QCoro::Task<DownloadResult> second =
            DesktopDownloadHelper::download(fileUrl(QStringLiteral("/slow/two.pdf")), QStringLiteral("same.pdf"));
        const DownloadResult a = QCoro::waitFor(std::move(first));
        const DownloadResult b = QCoro::waitFor(std::move(second));
        QVERIFY(a.ok() && b.ok());
        QVERIFY(*a.path != *b.path);
        // Either transfer may be the one that gets the plain name, so the check asks for both
        // names without fixing who has which.
        const QStringList names{QFileInfo(*a.path).fileName(), QFileInfo(*b.path).fileName()};
        QVERIFY(names.contains(QStringLiteral("same.pdf")));
        QVERIFY(names.contains(QStringLiteral("same (2).pdf")));
        QCOMPARE(contentsOf(*a.path), kPdf);
        QCOMPARE(contentsOf(*b.path), kPdf);
    }

    void refusedTransferLeavesNoFile()
    {
        const DownloadResult result = download(fileUrl(QStringLiteral("/files/missing.pdf")), QString());
        QVERIFY(!result.ok());
        QCOMPARE(result.failure->kind, DownloadFailureKind::badStatus);
        QCOMPARE(result.failure->statusCode, 404);
        // Hidden entries are listed too, so a leftover partial file whose name starts with a dot
        // would also fail the test.
        QVERIFY(QDir(downloads()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(m_handled.isEmpty());
    }

    void stalledTransferEndsAndLeavesNoFile()
    {
        MisbehavingServer stalling(MisbehavingServer::Mode::Stall);
        QVERIFY(stalling.start());
        // Must be set before the download starts, and is kept short so that the test needn't wait
        // out the default limit.
        DesktopDownloadHelper::setStallLimit(150ms);
        const DownloadResult result = download(stalling.baseUrl() + QStringLiteral("/big.pdf"), QString());
        QVERIFY(!result.ok());
        QCOMPARE(result.failure->kind, DownloadFailureKind::stalled);
        QVERIFY(QDir(downloads()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void cutShortLeavesNoFile()
    {
        MisbehavingServer truncating(MisbehavingServer::Mode::Truncated);
        QVERIFY(truncating.start());
        // The kind of failure is left open here; what counts is that a body ending early isn't
        // reported as success and leaves nothing behind, hidden files included.
        const DownloadResult result = download(truncating.baseUrl() + QStringLiteral("/big.pdf"), QString());
        QVERIFY(!result.ok());
        QVERIFY(QDir(downloads()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Every row lacks something a web address needs: the http or https scheme, the host, or both.
    // The explicit name copy.txt gives the test a known path to look for afterwards.
    void onlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("ftp") << QStringLiteral("ftp://example.com/a.pdf");
        QTest::newRow("no host") << QStringLiteral("http:///a.pdf");
        QTest::newRow("relative") << QStringLiteral("/files/a.pdf");
        QTest::newRow("empty") << QString();
    }

    void onlyWebAddresses()
    {
        QFETCH(QString, url);
        const DownloadResult result = download(url, QStringLiteral("copy.txt"));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure->kind, DownloadFailureKind::refusedUrl);
        QVERIFY(!QFileInfo::exists(QDir(downloads()).filePath(QStringLiteral("copy.txt"))));
    }

    void noBackendCredentialsReachTheHost()
    {
        // The shop's client holds a token and a language, and the shared cookie jar a
        // cookie for the very host the file comes from.
        FakeBackend shop;
        QVERIFY(shop.start());
        QTemporaryDir dir;
        auto store = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        DioClient client(shop.baseUrl(), std::make_shared<HttpTransport>(), std::make_shared<LoggingInterceptor>(200),
                         store);
        client.updateHeader(QStringLiteral("secret-token"), QStringLiteral("ar"));
        QNetworkCookie cookie("session", "shop-session");
        // The cookie goes into the jar of the shared transport but is set for the file host, so a
        // download made through that manager would send it along.
        HttpTransport::networkManager()->cookieJar()->setCookiesFromUrl({cookie}, QUrl(m_files.baseUrl()));
        (void)QCoro::waitFor(client.get(QStringLiteral("/api/v1/config")));
        // Proves that the client really does send its token. Without this, the missing header in
        // the download below would say nothing.
        QVERIFY(shop.requests().last().hasHeader("Authorization"));

        const DownloadResult result = download(fileUrl(QStringLiteral("/files/invoice.pdf")), QString());
        QVERIFY(result.ok());
        const RecordedRequest request = m_files.requestsTo(QStringLiteral("/files/invoice.pdf")).last();
        QVERIFY(!request.hasHeader("Authorization"));
        QVERIFY(!request.hasHeader("lang"));
        QVERIFY(!request.hasHeader("Cookie"));
        QVERIFY(DesktopDownloadHelper::networkManager() != HttpTransport::networkManager());
    }

    void onlyDocumentsAndMediaOpen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FileAction>("expected");
        QTest::newRow("pdf") << QStringLiteral("/files/guide.pdf") << FileAction::open;
        QTest::newRow("text") << QStringLiteral("/files/notes.txt") << FileAction::open;
        QTest::newRow("shell script") << QStringLiteral("/files/install.sh") << FileAction::reveal;
        QTest::newRow("windows program") << QStringLiteral("/files/setup.exe") << FileAction::reveal;
        QTest::newRow("desktop entry") << QStringLiteral("/files/launch.desktop") << FileAction::reveal;
        QTest::newRow("program named pdf") << QStringLiteral("/files/program.pdf") << FileAction::reveal;
        // The backend looks at the end of the name, so run.sh.txt is answered with plain text, not
        // a script. With neither a risky extension nor script content, it may open.
        QTest::newRow("script named txt") << QStringLiteral("/files/run.sh.txt") << FileAction::open;
    }

    void onlyDocumentsAndMediaOpen()
    {
        QFETCH(QString, path);
        QFETCH(FileAction, expected);
        const DownloadResult result = download(fileUrl(path), QString());
        QVERIFY(result.ok());
        QCOMPARE(m_handled.size(), 1);
        QCOMPARE(m_handled.first().first, expected);
        QCOMPARE(m_handled.first().second, *result.path);
    }

    // Complements the run.sh.txt row: here the name is harmless and the content starts with #!, so
    // the refusal has to come from reading the file.
    void aShellScriptNamedTextIsNotOpened()
    {
        QDir().mkpath(downloads());
        const QString path = QDir(downloads()).filePath(QStringLiteral("readme.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nrm -rf \"$HOME\"\n");
        file.close();
        QVERIFY(!DesktopDownloadHelper::isSafeToOpen(path));
    }

    void noDownloadsFolder()
    {
        // A file where the folder should be: there is no folder to save into.
        QDir(downloads()).removeRecursively();
        // The parent may not exist yet, and opening the blocker for writing would then fail, since
        // QFile creates no folders.
        QDir().mkpath(QFileInfo(downloads()).absolutePath());
        QFile blocker(downloads());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const DownloadResult result = download(fileUrl(QStringLiteral("/files/a.pdf")), QString());
        // Removed before the checks, since a failing one leaves the function early. The folder
        // cleanup in init works on directories and would not clear away a plain file of that name.
        QFile::remove(downloads());
        QVERIFY(!result.ok());
        QCOMPARE(result.failure->kind, DownloadFailureKind::fileSystem);
        QCOMPARE(result.failure->message, QStringLiteral("The Downloads directory is unavailable."));
    }
};

// The .moc include has to come after the class: Q_OBJECT is used in a source file here, and the
// generated code needs the full class definition above it.
QORVEL_TEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
