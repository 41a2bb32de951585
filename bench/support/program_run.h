#pragma once
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "program_home.h"

// What the start-up and memory benchmarks share: one run of a program, timed from the
// moment it is started, in a user's home of its own (ProgramHome, shared with the tests).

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

// The machine's load as the benchmarks state it beside their figures: "load average
// 5.2 (1 min) on 8 cores".
QString machineLoad();
