// What a start prints to its terminal: nothing the user cannot act on. The program
// itself against the fake backend, in a session without a runtime folder or a session
// bus (a bare X server, a terminal over ssh); its diagnostic lines in their own form
// when asked for with --verbose; and the runtime folder it takes in such a session.
// (The launch video's decoder is heard in tst_launch_scene: the offscreen platform
// never lets the video end.)
#include "fake_backend.h"
#include "program_home.h"
#include "sample_shop_fixture.h"
#include "test_env.h"
#include "virtual_display.h"

#include "features/location/domain/services/device_position_source.h"
#include "helper/program_logging.h"
#include "helper/runtime_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QCoro/QCoroTask>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run
{
    int exitCode = -1;
    QStringList errorLines;
};

// The program run to its end in `home`'s session with neither a runtime folder nor a
// session bus, while this event loop serves the shop; the lines of its standard error.
Run runProgram(const ProgramHome &home, const QStringList &arguments, const QString &display = QString(),
               const QList<QPair<QString, QString>> &more = {})
{
    QProcessEnvironment env = display.isEmpty() ? home.environment() : home.environment(QStringLiteral("xcb"), display);
    for (const auto &[name, value] : more)
        env.insert(name, value);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    // The runtime folder the program takes lies in the temporary folder: this home's.
    env.insert(QStringLiteral("TMPDIR"), home.path(QStringLiteral("tmp")));
    QDir().mkpath(home.path(QStringLiteral("tmp")));
    QProcess program;
    program.setProcessEnvironment(env);
    // The program is built beside the tests' folder, its decoder with it.
    program.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../qorvel"));
    program.setArguments(QStringList{QStringLiteral("--size"), QStringLiteral("800x600")} + arguments);
    program.setStandardOutputFile(QProcess::nullDevice());
    QSignalSpy finished(&program, &QProcess::finished);
    program.start();
    if (!finished.wait(60000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    QStringList lines = QString::fromUtf8(program.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The offscreen platform's own notices, which a run on a desktop never prints.
    lines.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
    lines.removeAll(QStringLiteral("This plugin does not support setParent!"));
    return Run{program.exitCode(), lines};
}

QString userName()
{
    const passwd *user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
}

} // namespace

class QuietStartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        // One of the first loads brings a body that is no JSON: a failed read.
        m_backend.on("GET", QStringLiteral("/api/v1/banners"),
                     [](const RecordedRequest &) { return FakeResponse::text("{\"banners\": [", 200, "application/json"); });
    }

    // A whole start with a failed read says nothing.
    void aNormalStartPrintsNothing()
    {
#ifndef QT_NO_DEBUG
        QSKIP("A debug build prints its diagnostic lines on purpose");
#endif
        ProgramHome home;
        home.prepare(m_backend.baseUrl(), false, QStringLiteral("en"));
        const Run run = runProgram(home, {QStringLiteral("--no-launch-video"), QStringLiteral("--startup-trace-until"),
                                          QStringLiteral("home_data_loaded")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errorLines.isEmpty(), qPrintable(run.errorLines.join(QLatin1Char('\n'))));
        QVERIFY(m_backend.countTo(QStringLiteral("/api/v1/banners")) > 0);
    }

    // The payment window on a real display: the web engine's start (its graphics context
    // shared late, its processes' lines about their graphics driver and sandbox) says
    // nothing either.
    void thePaymentWindowSaysNothing()
    {
#ifndef QT_NO_DEBUG
        QSKIP("A debug build prints its diagnostic lines on purpose");
#endif
        VirtualDisplay display;
        if (display.display().isEmpty())
            QSKIP("No Xvfb to show the window on");
        SampleShopFixture sample{{registerSampleShop}};
        QVERIFY2(sample.listen(), qPrintable(sample.error()));
        ProgramHome home;
        home.prepare(sample.baseUrl(), false, QStringLiteral("en"));
        const QString picture = home.path(QStringLiteral("payment.png"));
        // As root the engine's sandbox cannot start: turned off for this run only.
        const Run run = runProgram(home,
                                   {QStringLiteral("--no-launch-video"), QStringLiteral("--scene"),
                                    QStringLiteral("digital-payment"), QStringLiteral("--scene-sign-in"),
                                    QStringLiteral("+9647801234567"), QStringLiteral("--screenshot"), picture},
                                   display.display(),
                                   {{QStringLiteral("QORVEL_SCENE_PASSWORD"), QStringLiteral("qorvel-sample")},
                                    {QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1")}});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errorLines.isEmpty(), qPrintable(run.errorLines.join(QLatin1Char('\n'))));
        QVERIFY(QFileInfo(picture).size() > 0);
        QVERIFY(sample.backend().countTo(QStringLiteral("/api/v1/digital-payment")) > 0);
    }

    // Asked for, the diagnostic lines come in the form they always had.
    void verboseStartPrintsTheDiagnosticLines()
    {
        ProgramHome home;
        home.prepare(m_backend.baseUrl(), false, QStringLiteral("en"));
        const Run run = runProgram(home, {QStringLiteral("--verbose"), QStringLiteral("--no-launch-video"),
                                          QStringLiteral("--startup-trace-until"), QStringLiteral("home_data_loaded")});
        QCOMPARE(run.exitCode, 0);
        const QString lines = run.errorLines.join(QLatin1Char('\n'));
        QVERIFY2(run.errorLines.contains(QStringLiteral("API client failure: FormatException")), qPrintable(lines));
        QVERIFY2(run.errorLines.contains(QStringLiteral("No credential store reachable (no session bus); secrets are "
                                                        "kept in a file readable only by this user")),
                 qPrintable(lines));
    }

    // The web engine's processes write their graphics driver's failures to the terminal:
    // a quiet run lets through only its fatal lines, a run that says otherwise keeps its own.
    void theWebEnginesFlags_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<bool>("verbose");
        QTest::addColumn<QByteArray>("quiet");   // a release build's flags
        QTest::newRow("none") << QByteArray() << false << QByteArray("--log-level=3");
        QTest::newRow("the user's own") << QByteArray("--touch-events") << false
                                        << QByteArray("--touch-events --log-level=3");
        QTest::newRow("a level of the user's") << QByteArray("--log-level=0") << false << QByteArray("--log-level=0");
        QTest::newRow("the engine's lines asked for") << QByteArray("--enable-logging") << false
                                                      << QByteArray("--enable-logging");
        QTest::newRow("verbose") << QByteArray("--touch-events") << true << QByteArray("--touch-events");
    }

    void theWebEnginesFlags()
    {
        QFETCH(QByteArray, given);
        QFETCH(bool, verbose);
        QFETCH(QByteArray, quiet);
#ifdef QT_NO_DEBUG
        QCOMPARE(ProgramLogging::webEngineFlags(given, verbose), quiet);
#else
        // A debug build prints everything.
        QCOMPARE(ProgramLogging::webEngineFlags(given, verbose), given);
#endif
    }

    // Asked of the system's positioning (here without any service to answer), a position
    // comes or not without a line in the terminal.
    void aPositionOfTheSystemSaysNothing()
    {
        // QtPositioning leaves its platform plugins out under Qt Test.
        const QByteArray testing = qgetenv("QT_QTESTLIB_RUNNING");
        qunsetenv("QT_QTESTLIB_RUNNING");
        const auto restore = qScopeGuard([&] { qputenv("QT_QTESTLIB_RUNNING", testing); });
        static QStringList heard;
        heard.clear();
        const QtMessageHandler before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                heard << text;
        });
        const auto restoreHandler = qScopeGuard([&] { qInstallMessageHandler(before); });
        QtDevicePositionSource source(QString(), std::chrono::milliseconds(3000));
        const std::optional<CoordinatePair> position = QCoro::waitFor(source.currentPosition());
        Q_UNUSED(position);
        // Whatever the source does once the fix is given up, it does it now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY2(heard.isEmpty(), qPrintable(heard.join(QLatin1Char('\n'))));
    }

    void runtimeFolder_data()
    {
        QTest::addColumn<QString>("before"); // what is at the folder's place: nothing, folder, open folder, link, file
        QTest::addColumn<bool>("taken");
        QTest::newRow("nothing there") << "nothing" << true;
        QTest::newRow("the user's folder") << "folder" << true;
        QTest::newRow("a folder others may read") << "open folder" << true;
        QTest::newRow("a link") << "link" << false;
        QTest::newRow("a file") << "file" << false;
    }

    void runtimeFolder()
    {
        QFETCH(QString, before);
        QFETCH(bool, taken);
        QTemporaryDir temp;
        const QByteArray savedTemp = qgetenv("TMPDIR");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&] {
            qputenv("TMPDIR", savedTemp);
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
        });
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString place = QDir(QDir::tempPath()).filePath(QStringLiteral("runtime-") + userName());
        QVERIFY(place.startsWith(temp.path()));
        const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
        if (before == QLatin1String("folder") || before == QLatin1String("open folder")) {
            QVERIFY(QDir().mkpath(place));
            QVERIFY(::chmod(QFile::encodeName(place).constData(), before == QLatin1String("folder") ? 0700 : 0755) == 0);
        } else if (before == QLatin1String("link")) {
            QVERIFY(QDir().mkpath(elsewhere));
            QVERIFY(QFile::link(elsewhere, place));
        } else if (before == QLatin1String("file")) {
            QFile file(place);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        RuntimeFolder::provideIfMissing();
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), taken ? place : QString());
        if (taken) {
            struct stat info = {};
            QVERIFY(::lstat(QFile::encodeName(place).constData(), &info) == 0);
            QVERIFY(S_ISDIR(info.st_mode));
            QCOMPARE(info.st_mode & 07777, mode_t(0700));
        }
        // A session's own folder is never replaced.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(elsewhere));
        RuntimeFolder::provideIfMissing();
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), elsewhere);
    }

private:
    FakeBackend m_backend;
};

QORVEL_TEST_MAIN(QuietStartTest)
#include "tst_quiet_start.moc"
