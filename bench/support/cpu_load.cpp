#include "cpu_load.h"
#include "program_run.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr const char *kBurnArgument = "--cpu-burn";
constexpr const char *kLoadArgument = "--cpu-load";
// A burner that outlives every sensible run ends by itself.
constexpr auto kLongestBurn = std::chrono::minutes(30);

[[noreturn]] void burn(int threads, pid_t parent)
{
    // Killed with the benchmark, whichever way it ends; a parent gone before this line
    // is seen by the check below.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A session of its own, as another program's load is (a build in a terminal, a
    // browser): the scheduler shares the cores between sessions first, so a load in the
    // benchmark's own session would compete as if the program itself were busy.
    setsid();
    std::vector<std::thread> spinners;
    for (int i = 0; i < threads; ++i)
        spinners.emplace_back([] {
            volatile double x = 1.0;
            for (;;)
                x = x * 1.0000001 + 1e-9;
        });
    const auto start = std::chrono::steady_clock::now();
    while (getppid() == parent && std::chrono::steady_clock::now() - start < kLongestBurn)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::_Exit(0);
}

} // namespace

void CpuLoad::burnIfAsked(int argc, char **argv)
{
    if (argc < 4 || std::strcmp(argv[1], kBurnArgument) != 0)
        return;
    burn(std::max(1, std::atoi(argv[2])), pid_t(std::atoll(argv[3])));
}

int CpuLoad::takeArgument(QStringList &arguments)
{
    int burners = 0;
    for (qsizetype i = 0; i < arguments.size();) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String(kLoadArgument)) {
            burners = cores();
        } else if (argument.startsWith(QLatin1String(kLoadArgument) + QLatin1Char('='))) {
            burners = std::max(0, argument.section(QLatin1Char('='), 1).toInt());
        } else {
            ++i;
            continue;
        }
        arguments.removeAt(i);
    }
    return burners;
}

int CpuLoad::cores() { return std::max(1, QThread::idealThreadCount()); }

CpuLoad::CpuLoad(int burners) : m_burners(std::max(0, burners))
{
    if (m_burners == 0)
        return;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kBurnArgument), QString::number(m_burners),
                      QString::number(QCoreApplication::applicationPid())});
    if (!m_process->waitForStarted(10000)) {
        std::fprintf(stderr, "the CPU load did not start\n");
        m_process.reset();
        m_burners = 0;
    }
}

CpuLoad::~CpuLoad()
{
    if (!m_process)
        return;
    m_process->kill();
    m_process->waitForFinished(5000);
}

QString CpuLoad::describe() const
{
    const QString own = m_burners > 0 ? QStringLiteral("beside %1 busy threads of its own").arg(m_burners)
                                      : QStringLiteral("no load of its own");
    return own + QStringLiteral(", ") + machineLoad();
}
