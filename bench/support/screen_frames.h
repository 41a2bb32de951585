#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class FakeBackend;
class HttpTransport;
class QProcess;
class QWidget;

// What the screen benchmarks share: frames (one step of input, the events it causes and
// a repaint of the window), their summary, and when the answers of the backend came.

struct FrameSummary
{
    size_t count = 0;
    double longest = 0;
    double p99 = 0;
    long over = 0; // frames over 16 ms
};

FrameSummary summarise(std::vector<double> frames);
// "12 frames, longest 9.1 ms, p99 8.7 ms, over 16 ms: 0"
QString describe(const FrameSummary &summary);

// One frame: `step`, the events it causes, and a repaint of `window`; in ms.
double frame(QWidget &window, const std::function<void()> &step = {});
// Frames of nothing but the events that come, until `done` holds (checked after each
// frame) or `limitMs` has passed; false when it never held.
bool framesUntil(QWidget &window, const std::function<bool()> &done, std::vector<double> &frames, int limitMs = 30000);
// A wheel turn over `target` (120: one notch away from the reader, up the page).
void wheel(QWidget *target, int delta);

// The clock of a benchmark run: when each answer of the backend reached the program
// (an interceptor on its transport, so after the answer was read, before any caller
// saw it), in ms since `clock` started.
class AnswerTimes
{
public:
    static std::shared_ptr<AnswerTimes> attachTo(HttpTransport &transport, const QElapsedTimer &clock);
    virtual ~AnswerTimes() = default;
    // Answers (and failures) so far, in the order they came.
    virtual QList<double> times() const = 0;
    virtual int inFlight() const = 0;
};

double residentMegabytes();

// A screen benchmark's backend runs in a child process (this same program started with
// "--serve"), so serving the answers costs the measured program nothing.
// The child's side: starts `backend`, prints its address for the parent and serves until
// killed (1 when it could not start).
int serveUntilKilled(FakeBackend &backend);
// The parent's side: starts the child, points the settings at it (English, US) and starts
// the registry. The backend's address, or empty after saying on stderr what failed.
QString startShopAndRegistry(QProcess &shop);
