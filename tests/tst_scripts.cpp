// What the scripts build. A new user's first `scripts/run.sh` waits only for what it runs
// (the program with its modules and the launch video's decoder, and the sample shop),
// never for the tests and benchmarks; `scripts/test.sh` builds everything. Each script
// runs from a copy of the scripts folder whose build step only notes what it was asked
// to build; the build folder's own rules say what that takes.
#include "test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Asked
{
    bool ran = false;      // the build step was reached
    QStringList targets;   // what it was asked to build; none for everything
};

// `script` (scripts/<name>) run from a copy whose scripts/build.sh notes its arguments
// and stops the script there.
Asked buildAskedBy(const QString &script)
{
    QTemporaryDir copy;
    if (!copy.isValid() || !QDir(copy.path()).mkpath(QStringLiteral("scripts")))
        return {};
    const QString scripts = copy.filePath(QStringLiteral("scripts"));
    if (!QFile::copy(TestEnv::sourceDir() + QStringLiteral("/scripts/") + script, scripts + QLatin1Char('/') + script))
        return {};
    QFile stub(scripts + QStringLiteral("/build.sh"));
    if (!stub.open(QIODevice::WriteOnly))
        return {};
    stub.write("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/asked\"\nexit 3\n");
    stub.close();

    QProcess run;
    run.setWorkingDirectory(copy.path());
    run.start(QStringLiteral("bash"), {scripts + QLatin1Char('/') + script});
    if (!run.waitForFinished(60000) || run.exitCode() != 3)
        return {};
    QFile asked(scripts + QStringLiteral("/asked"));
    if (!asked.open(QIODevice::ReadOnly))
        return {};
    return {true, QString::fromUtf8(asked.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
}

// The build folder (the tests are built one folder down), when ninja builds it.
QString ninjaBuildDir()
{
    const QString dir = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    if (!QFileInfo::exists(dir + QStringLiteral("/build.ninja")) || QStandardPaths::findExecutable(QStringLiteral("ninja")).isEmpty())
        return {};
    return dir;
}

// Every command building `targets` from nothing (all of them for none).
QStringList commandsFor(const QString &buildDir, const QStringList &targets)
{
    QProcess ninja;
    ninja.setWorkingDirectory(buildDir);
    ninja.start(QStringLiteral("ninja"), QStringList{QStringLiteral("-t"), QStringLiteral("commands")} + targets);
    if (!ninja.waitForFinished(60000) || ninja.exitCode() != 0)
        return {};
    return QString::fromUtf8(ninja.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writes(const QStringList &commands, const QString &output)
{
    for (const QString &command : commands)
        if (command.contains(QStringLiteral(" -o ") + output + QLatin1Char(' ')) || command.endsWith(QStringLiteral(" -o ") + output))
            return true;
    return false;
}

} // namespace

class ScriptsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The run command builds the program, its modules, the decoder and the sample shop,
    // and no test or benchmark.
    void runBuildsWhatItRuns()
    {
        const Asked asked = buildAskedBy(QStringLiteral("run.sh"));
        QVERIFY(asked.ran);
        QVERIFY2(!asked.targets.isEmpty(), "run.sh builds everything");

        const QString buildDir = ninjaBuildDir();
        if (buildDir.isEmpty())
            QSKIP("the build folder is not ninja's");
        const QStringList commands = commandsFor(buildDir, asked.targets);
        QVERIFY(!commands.isEmpty());
        for (const char *output : {"qorvel", "qorvel-video-decoder", "qorvel-web-view.so", "qorvel-pdf-view.so",
                                   "qorvel-phone-numbers.so", "tools/sample_backend/qorvel_sample_backend"})
            QVERIFY2(writes(commands, QString::fromLatin1(output)), output);
        for (const QString &command : commands)
            QVERIFY2(!command.contains(QLatin1String("/tst_")) && !command.contains(QLatin1String("bench/")),
                     qPrintable(command.left(200)));
        QVERIFY(commands.size() < commandsFor(buildDir, {}).size());
    }

    // The test command builds everything.
    void testBuildsEverything()
    {
        const Asked asked = buildAskedBy(QStringLiteral("test.sh"));
        QVERIFY(asked.ran);
        QCOMPARE(asked.targets, QStringList());
    }
};

QORVEL_TEST_MAIN(ScriptsTest)
#include "tst_scripts.moc"
