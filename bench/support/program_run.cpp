#include "program_run.h"

#include "utill/app_constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <algorithm>

void ProgramHome::prepare(const QString &baseUrl) const
{
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir().mkpath(path(QString::fromLatin1(sub)));
    QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSettings settings(path(QStringLiteral("config/Qorvel/qorvel.ini")), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(AppConstants::baseUrlKey), baseUrl);
    settings.setValue(QString::fromLatin1(AppConstants::intro), false);
    settings.sync();
}

void ProgramHome::forgetAllButSettings(const QString &baseUrl) const
{
    QDir(path(QStringLiteral("data"))).removeRecursively();
    QDir(path(QStringLiteral("cache"))).removeRecursively();
    // The response cache lives in the documents folder.
    QDir(path(QStringLiteral("Documents"))).removeRecursively();
    QFile::remove(path(QStringLiteral("config/Qorvel/qorvel.ini")));
    prepare(baseUrl);
}

QProcessEnvironment ProgramHome::environment(const QString &platform, const QString &display) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (display.isEmpty())
        env.remove(QStringLiteral("DISPLAY"));
    else
        env.insert(QStringLiteral("DISPLAY"), display);
    // No session bus: the secret store uses its file, as on a bare machine.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

ProgramRun runProgram(const QString &path, const QStringList &arguments, const QProcessEnvironment &environment,
                      int timeoutMs)
{
    ProgramRun run;
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProgram(path);
    program.setArguments(arguments);
    // The program's own messages are not part of the report.
    program.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    QEventLoop loop;
    QObject::connect(&program, &QProcess::readyReadStandardOutput, &loop, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        while (program.canReadLine()) {
            const QString line = QString::fromUtf8(program.readLine().trimmed());
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() == 3 && words[0] == QLatin1String("startup"))
                run.reached.insert(words[1], now);
            else
                run.lines.append(line);
        }
    });
    QObject::connect(&program, &QProcess::finished, &loop, [&] {
        run.finished = true;
        loop.quit();
    });
    QObject::connect(&program, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, [&] { program.kill(); });
    clock.start();
    program.start();
    loop.exec();
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
    }
    return run;
}

QString programPath()
{
    // Another build of the program may stand in, to compare two of them on one machine.
    const QString chosen = qEnvironmentVariable("QORVEL_BENCH_PROGRAM");
    return chosen.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../qorvel") : chosen;
}

QString bareWindowPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qorvel_bare_window");
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
