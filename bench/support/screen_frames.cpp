/*
 * Times a window's frames and the backend's answers, and brings up the child process that serves
 * those answers. Frame times all come from frame, called directly or through framesUntil, and are
 * reduced by summarise and put into words by describe. Answer times come from an interceptor that
 * stamps them on the benchmark's own clock. The two processes meet over one line of output:
 * serveUntilKilled prints its address, and startShopAndRegistry waits for it, stores it in the
 * settings and only then starts the registry.
 */
#include "screen_frames.h"

#include "data/datasource/remote/dio/http_transport.h"
#include "data/datasource/remote/dio/logging_interceptor.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "fake_backend.h"
#include "utill/app_constants.h"

#include <QCoro/QCoroTask>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>

FrameSummary summarise(std::vector<double> frames)
{
    FrameSummary s;
    std::sort(frames.begin(), frames.end());
    s.count = frames.size();
    if (frames.empty())
        return s;
    s.longest = frames.back();
    // The index is cut down to a whole number: 150 frames give 148, the second longest. Below 100
    // frames it is the last index, so p99 equals the longest.
    s.p99 = frames.at(std::min(frames.size() - 1, size_t(double(frames.size()) * 0.99)));
    // A frame of exactly 16.0 ms does not count as over.
    s.over = long(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
    return s;
}

QString describe(const FrameSummary &s)
{
    return QStringLiteral("%1 frames, longest %2 ms, p99 %3 ms, over 16 ms: %4")
        .arg(s.count)
        .arg(s.longest, 0, 'f', 1)
        .arg(s.p99, 0, 'f', 1)
        .arg(s.over);
}

namespace {

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// QORVEL_BENCH_SLOW_FRAMES=ms: each frame longer than that is printed with its start and
// end on the monotonic clock, which `perf record -k CLOCK_MONOTONIC` also stamps its
// samples with, so a profile can be cut down to the slow frames alone.
double slowFrameLimit()
{
    // Read once, at the first frame; later changes to the variable have no effect. Text that is
    // not a number gives 0, which turns the printing off.
    static const double limit = qEnvironmentVariableIsSet("QORVEL_BENCH_SLOW_FRAMES")
                                    ? qEnvironmentVariable("QORVEL_BENCH_SLOW_FRAMES").toDouble()
                                    : 0.0;
    return limit;
}

} // namespace

double frame(QWidget &window, const std::function<void()> &step)
{
    // Taken before the timer starts, so that reading this clock is not part of the frame.
    const double start = slowFrameLimit() > 0 ? monotonicSeconds() : 0.0;
    QElapsedTimer timer;
    timer.start();
    if (step)
        step();
    // The events the step has posted run first, so the repaint shows their result. repaint paints
    // before it returns, which puts the painting inside the measured time; update would only ask
    // for it later.
    QCoreApplication::processEvents();
    window.repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (slowFrameLimit() > 0 && ms > slowFrameLimit())
        std::fprintf(stderr, "slow frame %.6f %.6f %.1f ms\n", start, monotonicSeconds(), ms);
    return ms;
}

bool framesUntil(QWidget &window, const std::function<bool()> &done, std::vector<double> &frames, int limitMs)
{
    QElapsedTimer limit;
    limit.start();
    // When done already holds, no frame is run and the result is true. The limit is checked
    // between frames, so one long frame can overrun it.
    while (!done()) {
        if (limit.elapsed() > limitMs)
            return false;
        frames.push_back(frame(window));
    }
    return true;
}

void wheel(QWidget *target, int delta)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the event can live on the stack and a wheel call
    // can serve as the step of a frame.
    QCoreApplication::sendEvent(target, &event);
}

namespace {

class Recorder final : public AnswerTimes, public Interceptor
{
public:
    // Only a reference is kept: the clock must outlive the recorder, and must be running before
    // the first answer is noted.
    explicit Recorder(const QElapsedTimer &clock) : m_clock(clock) {}
    void onRequest(RequestOptions &) override { ++m_started; }
    void onResponse(HttpResponse &) override { note(); }
    void onError(DioFailure &) override { note(); }
    QList<double> times() const override { return m_times; }
    // Failures are noted like answers, so a failed request stops counting too: 5 started and 3
    // noted leave 2.
    int inFlight() const override { return m_started - int(m_times.size()); }

private:
    void note() { m_times << double(m_clock.nsecsElapsed()) / 1e6; }

    const QElapsedTimer &m_clock;
    QList<double> m_times;
    int m_started = 0;
};

} // namespace

std::shared_ptr<AnswerTimes> AnswerTimes::attachTo(HttpTransport &transport, const QElapsedTimer &clock)
{
    auto recorder = std::make_shared<Recorder>(clock);
    transport.addInterceptor(recorder);
    return recorder;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // "VmRSS: 204800 kB" loses its label and its unit, and 204800 / 1024 gives 200.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

int serveUntilKilled(FakeBackend &backend)
{
    if (!backend.start())
        return 1;
    std::printf("%s\n", qPrintable(backend.baseUrl()));
    // Output to a pipe is held back until a buffer fills; without the flush the parent would wait
    // for the address in vain.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

QString startShopAndRegistry(QProcess &shop)
{
    shop.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!shop.waitForStarted() || !shop.waitForReadyRead(30000)) {
        std::fprintf(stderr, "the sample shop did not start\n");
        return {};
    }
    const QString baseUrl = QString::fromUtf8(shop.readLine()).trimmed();
    {
        // The address and language are written and synced before init runs, so the registry starts
        // with this shop in its settings. The inner scope also closes the store by then.
        SettingsStore store(SettingsStore::defaultPath());
        store.setString(QString::fromLatin1(AppConstants::baseUrlKey), baseUrl);
        store.setString(QString::fromLatin1(AppConstants::languageCode), QStringLiteral("en"));
        store.setString(QString::fromLatin1(AppConstants::countryCode), QStringLiteral("US"));
        store.sync();
    }
    QString error;
    // waitFor keeps an event loop running until the task is done, so init's asynchronous work can
    // proceed while this function blocks.
    if (!QCoro::waitFor(::init(&error))) {
        std::fprintf(stderr, "the registry did not start: %s\n", qPrintable(error));
        return {};
    }
    return baseUrl;
}
