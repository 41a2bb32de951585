#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

// A busy machine on demand: a process of busy threads, each keeping one core busy,
// started beside a benchmark so that its frames are measured while other work competes
// for the cores (as a shopper's other programs, or a build, would). The process runs in
// a session of its own, as another program does: the scheduler shares the cores between
// sessions before it shares them between their threads.
//
// A benchmark that offers it calls `CpuLoad::burnIfAsked(argc, argv)` first thing in
// `main` (the burners are the benchmark itself started again), then reads its own
// arguments with `CpuLoad::takeArgument`: "--cpu-load" starts one burner per core,
// "--cpu-load=N" N of them. The burners end with the load object, and by themselves when
// the benchmark is gone (killed or crashed), so nothing is left spinning.
class CpuLoad
{
public:
    // Never returns when argv asks this process to be a burner.
    static void burnIfAsked(int argc, char **argv);
    // Removes "--cpu-load[=N]" from `arguments` and gives the burners asked for: 0
    // without it, the number of cores with no count.
    static int takeArgument(QStringList &arguments);
    // The machine's cores as the scheduler sees them.
    static int cores();

    explicit CpuLoad(int burners);
    ~CpuLoad();
    CpuLoad(const CpuLoad &) = delete;
    CpuLoad &operator=(const CpuLoad &) = delete;

    int burners() const { return m_burners; }
    // What the run is measured beside: "no load of its own" or "8 busy threads", with
    // the machine's load average.
    QString describe() const;

private:
    int m_burners = 0;
    std::unique_ptr<QProcess> m_process;
};
