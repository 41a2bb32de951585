/*
 * Runs one program for a benchmark and times its milestones, and supplies the paths, the median
 * and the load figure the reports need. runProgram waits in a local event loop: output fills the
 * result as it arrives, and the child's end or a failed start leaves the loop. The time limit
 * works through the same path, by killing the child.
 */
#include "program_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>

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
        // Read once for the batch, so lines that arrive together get the same time.
        const double now = double(clock.nsecsElapsed()) / 1e6;
        // A line that has come only in part stays buffered until its end arrives.
        while (program.canReadLine()) {
            const QString line = QString::fromUtf8(program.readLine().trimmed());
            const QStringList words = line.split(QLatin1Char(' '));
            // "startup shown 412" is stored under "shown" with the arrival time measured here; the
            // 412 is dropped. A repeated name keeps its last arrival.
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
    // A program that fails to start never emits finished, so without this the loop would not end.
    // A crash does emit it and needs nothing here.
    QObject::connect(&program, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    // The kill makes the child emit finished, which leaves the loop. With the loop as its context
    // the timer cannot fire once this function has returned.
    QTimer::singleShot(timeoutMs, &loop, [&] { program.kill(); });
    // Started before the child, so the times include the cost of creating the process.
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
    // For 1, 3, 4 the middle is index 1, giving 3; for 1, 2, 3, 4 it is index 2, giving (2 + 3) /
    // 2 = 2.5.
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QString machineLoad()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    const QString average = file.open(QIODevice::ReadOnly)
                                ? QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0)
                                : QStringLiteral("unknown");
    return QStringLiteral("load average %1 (1 min) on %2 cores").arg(average).arg(QThread::idealThreadCount());
}
