#pragma once
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the start-up and memory benchmarks share: a user's home for the real program
// and one run of a program, timed from the moment it is started.

// A user's own folders, as the program finds them: settings, data, caches, documents.
class ProgramHome
{
public:
    QString path(const QString &sub) const { return m_dir.path() + QLatin1Char('/') + sub; }

    // A user who has seen the introduction and uses the shop at baseUrl, with nothing cached.
    void prepare(const QString &baseUrl) const;
    // Forgets everything the program stored of its own: caches, guest id, secrets.
    void forgetAllButSettings(const QString &baseUrl) const;
    // The environment that points the program at this home. "offscreen" unless
    // platform names another one (with display set for "xcb").
    QProcessEnvironment environment(const QString &platform = QStringLiteral("offscreen"),
                                    const QString &display = QString()) const;

private:
    QTemporaryDir m_dir;
};

struct ProgramRun
{
    // Milestone lines "startup <name> <ms>": when each line arrived, in ms after start.
    QMap<QString, double> reached;
    // Every other line the program printed.
    QStringList lines;
    bool finished = false;
};

// Starts program with arguments and waits for it to end (at most timeoutMs). The
// event loop keeps running meanwhile, so a backend of this process still answers.
ProgramRun runProgram(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                      int timeoutMs = 30000);

// The built program (or the one QORVEL_BENCH_PROGRAM names) and the bare Qt window.
QString programPath();
QString bareWindowPath();

// Sorted copy's middle value; 0 for none.
double median(QList<double> values);
