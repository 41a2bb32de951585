// A long run: the real program on its dashboard, its tabs clicked and refreshed one
// after another (the scene "dashboard_cycle"), against the sample shop behind a proxy of
// this process that turns faulty in a cycle. Every minute it reads the program's
// resident memory (VmRSS) from the kernel and prints a row; at the end, the figures at
// the start, a third and two thirds in, and at the end (and, in a run of more than an
// hour, how the last hour went), and whether the program stayed up.
//
// The proxy (127.0.0.1 only) answers as the shop does until the scene is playing (the
// customer signed in, the dashboard up: a start that met a fault would click nothing for
// the whole run), then changes its mode every --mode-seconds, in this order:
//   pass       answers as the shop does
//   slow       answers as the shop does, 5 s late
//   malformed  200 with a JSON content type and a broken JSON text
//   error      500 with an HTML page
//   down       refuses connections (it stops listening)
//   stale      answers with the first answer it recorded for the same request (whose
//              links name the pictures of that time)
//   config     500 for the configuration, the shop's answers for the rest
//   deep       200 with JSON nested 3000 objects deep
//
// After each round of the eight modes the links in the shop's answers name the pictures
// at new addresses (unless --same-pictures), as a shop whose catalogue changes: the
// program downloads and decodes pictures it has not seen for the whole run.
//
// Under a virtual X server (Xvfb, when installed) the program runs as it does for a
// user; otherwise offscreen.
//
//   bench_soak [--minutes N] [--mode-seconds N] [--sample-seconds N] [--same-pictures]
//              [--wrap "COMMAND ARGS"]
//              (default 5 minutes, 36 s a mode, a row a minute)
//
// --wrap starts the program under another one (e.g. "heaptrack -o /tmp/soak"); the
// memory read is then the program's own process, found among the wrapper's descendants.
#include "fake_backend.h"
#include "nested_json.h"
#include "sample_modules.h"
#include "sample_shop.h"
#include "support/program_run.h"
#include "test_env.h"
#include "virtual_display.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace {

enum class Mode { pass, slow, malformed, error, down, stale, config, deep };
constexpr Mode kCycle[] = {Mode::pass, Mode::slow, Mode::malformed, Mode::error,
                           Mode::down, Mode::stale, Mode::config, Mode::deep};
constexpr int kModes = int(std::size(kCycle));
constexpr int kSlowMs = 5000;
// The stale answers kept: the first answer to each request, up to this many requests.
constexpr int kRecordedAnswers = 4000;
// How long the program may take to sign in and open its dashboard (longer under a wrapper).
constexpr qint64 kSceneWaitMs = 180000;

const char *nameOf(Mode mode)
{
    switch (mode) {
    case Mode::pass: return "pass";
    case Mode::slow: return "slow";
    case Mode::malformed: return "malformed";
    case Mode::error: return "error";
    case Mode::down: return "down";
    case Mode::stale: return "stale";
    case Mode::config: return "config";
    case Mode::deep: return "deep";
    }
    return "?";
}

struct Answer
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    default: return "Status";
    }
}

// The sample shop's answers, faulty by turns. One request a connection: every answer
// closes its connection, so a request never waits behind another.
class FaultProxy final : public QTcpServer
{
public:
    explicit FaultProxy(QString shop) : m_shop(std::move(shop)) {}

    bool open()
    {
        if (!listen(QHostAddress::LocalHost))
            return false;
        m_port = serverPort();
        return true;
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // Links in answers name a new folder of the proxy from now on (the same pictures at
    // new addresses, as a shop whose catalogue changes).
    void nextGeneration() { ++m_generation; }

    void setMode(Mode mode)
    {
        m_mode = mode;
        if (mode == Mode::down)
            close();
        else if (!isListening())
            listen(QHostAddress::LocalHost, m_port);
    }

    // Requests answered since the start.
    std::atomic<int> answered{0};

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            qsizetype length = 0;
            QList<QPair<QByteArray, QByteArray>> headers;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                    length = value.toLongLong();
                headers.append({name, value});
            }
            if (buffer->size() < end + 4 + length)
                return;
            const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
            const QByteArray body = buffer->mid(end + 4, length);
            buffer->clear();
            disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
            handle(socket, request.value(0), request.value(1), headers, body);
        });
    }

private:
    void handle(QTcpSocket *socket, const QByteArray &method, const QByteArray &target,
                const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body)
    {
        QPointer<QTcpSocket> client(socket);
        const QByteArray key = method + ' ' + target;
        switch (m_mode) {
        case Mode::malformed:
            return reply(client, {200, "application/json", R"({"status":true,"data":[{"id":1,"name":"hal)"});
        case Mode::error:
            return reply(client, serverError());
        case Mode::deep:
            return reply(client, {200, "application/json", NestedJson::objects(3000)});
        case Mode::config:
            if (target.contains("/config"))
                return reply(client, serverError());
            break;
        case Mode::stale:
            if (m_recorded.contains(key))
                return reply(client, m_recorded.value(key));
            break;
        case Mode::down:
        case Mode::pass:
        case Mode::slow:
            break;
        }
        const bool slow = m_mode == Mode::slow;
        QNetworkRequest forwarded(QUrl(m_shop + QString::fromLatin1(withoutGeneration(target))));
        for (const auto &[name, value] : headers) {
            const QByteArray lower = name.toLower();
            if (lower != "host" && lower != "connection" && lower != "content-length" && lower != "accept-encoding")
                forwarded.setRawHeader(name, value);
        }
        QNetworkReply *answer = m_network.sendCustomRequest(forwarded, method, body);
        connect(answer, &QNetworkReply::finished, this, [this, answer, client, key, slow] {
            answer->deleteLater();
            Answer got;
            got.status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            got.contentType = answer->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            // The shop names its own address in its answers (pictures, links): they are
            // asked through the proxy too, and meet its faults as well. Under a folder of
            // the present generation, so that the pictures are new ones each time.
            got.body = answer->readAll().replace(m_shop.toLatin1(), linkOrigin());
            if (got.status == 0)
                got = {502, "text/plain", "the shop did not answer"};
            else if (got.status == 200 && !m_recorded.contains(key) && m_recorded.size() < kRecordedAnswers)
                m_recorded.insert(key, got);
            if (slow)
                QTimer::singleShot(kSlowMs, this, [this, client, got] { reply(client, got); });
            else
                reply(client, got);
        });
    }

    QByteArray linkOrigin() const
    {
        return baseUrl().toLatin1() + (m_generation > 0 ? "/g" + QByteArray::number(m_generation) : QByteArray());
    }
    // "/g3/storage/x.png" is the shop's "/storage/x.png".
    static QByteArray withoutGeneration(const QByteArray &target)
    {
        if (!target.startsWith("/g"))
            return target;
        const qsizetype slash = target.indexOf('/', 1);
        bool number = false;
        target.mid(2, slash - 2).toInt(&number);
        return number && slash > 0 ? target.mid(slash) : target;
    }

    static Answer serverError()
    {
        return {500, "text/html",
                "<!DOCTYPE html><html><head><title>500 Internal Server Error</title></head>"
                "<body><h1>Internal Server Error</h1><p>The server met an error.</p></body></html>"};
    }

    void reply(const QPointer<QTcpSocket> &client, const Answer &answer)
    {
        ++answered;
        if (!client)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status) + "\r\n";
        if (!answer.contentType.isEmpty())
            head += "Content-Type: " + answer.contentType + "\r\n";
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        client->write(head + answer.body);
        client->disconnectFromHost();
    }

    const QString m_shop;
    quint16 m_port = 0;
    Mode m_mode = Mode::pass;
    int m_generation = 0;
    QNetworkAccessManager m_network;
    QHash<QByteArray, Answer> m_recorded;
};

// The whole sample shop and the proxy in front of it, answering from a thread of their
// own; the proxy's mode moves on every `modeSeconds`.
class ServingThread final : public QThread
{
public:
    ServingThread(QString data, int modeSeconds, bool newPictures)
        : m_data(std::move(data)), m_modeSeconds(modeSeconds), m_newPictures(newPictures)
    {
    }

    bool open()
    {
        start();
        m_ready.acquire();
        return m_ok;
    }
    QString proxyUrl() const { return m_proxyUrl; }
    int answered() const { return m_answered.load(); }
    // The faults' cycle starts now (the proxy passes everything until then).
    void beginFaults()
    {
        QMetaObject::invokeMethod(m_cycle, [cycle = m_cycle] { cycle->start(); }, Qt::QueuedConnection);
    }
    // The mode the proxy is in and how many times it has changed.
    Mode mode() const { return kCycle[m_step.load() % kModes]; }
    int changes() const { return m_step.load(); }

protected:
    void run() override
    {
        FakeBackend backend(m_data);
        SampleShop sample(backend, m_data, SampleShop::Options{});
        m_ok = backend.start();
        std::unique_ptr<FaultProxy> proxy;
        if (m_ok) {
            registerSampleShop(backend, sample);
            proxy = std::make_unique<FaultProxy>(backend.baseUrl());
            m_ok = proxy->open();
            m_proxyUrl = proxy->baseUrl();
        }
        QTimer cycle;
        m_cycle = &cycle;
        m_ready.release();
        if (!m_ok)
            return;
        cycle.setInterval(m_modeSeconds * 1000);
        QObject::connect(&cycle, &QTimer::timeout, &cycle, [&] {
            ++m_step;
            if (m_newPictures && m_step % kModes == 0)
                proxy->nextGeneration();
            proxy->setMode(mode());
        });
        QTimer count;
        count.setInterval(1000);
        QObject::connect(&count, &QTimer::timeout, &count, [&] { m_answered = proxy->answered.load(); });
        count.start();
        exec();
    }

private:
    const QString m_data;
    const int m_modeSeconds;
    const bool m_newPictures;
    QSemaphore m_ready;
    bool m_ok = false;
    QString m_proxyUrl;
    QTimer *m_cycle = nullptr; // lives in run(), on this thread
    std::atomic<int> m_step{0};
    std::atomic<int> m_answered{0};
};

qint64 parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return after.size() > 1 ? after[1].toLongLong() : -1;
}

// The process running `program`: `root` itself or one of its descendants.
qint64 programProcess(qint64 root, const QString &program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    QSet<qint64> family{root};
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Children are listed after their parents almost always; a few rounds catch the rest.
    for (int round = 0; round < 3; ++round)
        for (const QString &pid : all)
            if (family.contains(parentOf(pid)))
                family.insert(pid.toLongLong());
    for (qint64 pid : family)
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
            return pid;
    return -1;
}

// VmRSS in MB, or a negative number when the process is gone.
double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption minutesOption(QStringLiteral("minutes"), QStringLiteral("How long the run lasts."),
                                           QStringLiteral("minutes"), QStringLiteral("5"));
    const QCommandLineOption modeOption(QStringLiteral("mode-seconds"), QStringLiteral("How long each proxy mode lasts."),
                                        QStringLiteral("seconds"), QStringLiteral("36"));
    const QCommandLineOption sampleOption(QStringLiteral("sample-seconds"),
                                          QStringLiteral("How often the program's memory is read."),
                                          QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption wrapOption(QStringLiteral("wrap"), QStringLiteral("Start the program under this command."),
                                        QStringLiteral("command"));
    const QCommandLineOption samePicturesOption(QStringLiteral("same-pictures"),
                                                QStringLiteral("Keep the pictures' addresses for the whole run."));
    parser.addOptions({minutesOption, modeOption, sampleOption, wrapOption, samePicturesOption});
    parser.process(app);
    const int minutes = std::max(1, parser.value(minutesOption).toInt());
    const int modeSeconds = std::max(1, parser.value(modeOption).toInt());
    const int sampleSeconds = std::max(5, parser.value(sampleOption).toInt());
    const QStringList wrap = QProcess::splitCommand(parser.value(wrapOption));
    QTextStream out(stdout);

    ServingThread serving(TestEnv::sourceDir() + QStringLiteral("/tools/sample_backend/data"), modeSeconds,
                          !parser.isSet(samePicturesOption));
    if (!serving.open()) {
        out << "bench_soak: cannot start the sample shop and its proxy\n";
        serving.wait();
        return 1;
    }
    VirtualDisplay display(QSize(1280, 800));
    const QString platform = display.display().isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb");
    ProgramHome home;
    home.prepare(serving.proxyUrl());

    QProcess program;
    // A customer of the sample shop, so that every tab has something to load.
    const QStringList arguments{QStringLiteral("--no-launch-video"), QStringLiteral("--scene"),
                                QStringLiteral("dashboard_cycle"), QStringLiteral("--scene-sign-in"),
                                QStringLiteral("+9647801234567")};
    QProcessEnvironment environment = home.environment(platform, display.display());
    environment.insert(QStringLiteral("QORVEL_SCENE_PASSWORD"), QStringLiteral("qorvel-sample"));
    program.setProcessEnvironment(environment);
    if (wrap.isEmpty()) {
        program.setProgram(programPath());
        program.setArguments(arguments);
    } else {
        program.setProgram(wrap.first());
        program.setArguments(wrap.mid(1) + QStringList{programPath()} + arguments);
    }
    program.setStandardOutputFile(home.path(QStringLiteral("program.out")));
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start();
    if (!program.waitForStarted(10000)) {
        out << "bench_soak: cannot start " << program.program() << '\n';
        serving.quit();
        serving.wait();
        return 1;
    }

    out << "Soak: the program's tabs clicked and refreshed for " << minutes << " min against the sample shop behind a "
        << "proxy changing its mode every " << modeSeconds << " s (" << platform
        << (display.display().isEmpty() ? QString() : QStringLiteral(" on Xvfb ") + display.display())
        << (wrap.isEmpty() ? QString() : QStringLiteral(", under ") + wrap.join(QLatin1Char(' '))) << "); "
        << machineLoad() << "\n";
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("minute"), 7)
               .arg(QStringLiteral("rss MB"), 8)
               .arg(QStringLiteral("change"), 7)
               .arg(QStringLiteral("requests"), 9)
               .arg(QStringLiteral("proxy mode"), -10);
    out.flush();

    QElapsedTimer clock;
    clock.start();
    qint64 pid = -1;
    QList<QPair<double, double>> samples; // minute, MB
    int lastAnswered = 0;
    bool died = false;
    QEventLoop loop;
    bool sceneStopped = false;
    // What the program says of its scene ("scene dashboard_cycle opened DashBoardScreen")
    // starts the faults; a scene that stopped clicks nothing, and the run ends.
    QTimer sceneWatch;
    sceneWatch.setInterval(500);
    QObject::connect(&sceneWatch, &QTimer::timeout, &loop, [&] {
        QFile said(home.path(QStringLiteral("program.out")));
        QByteArray scene;
        if (said.open(QIODevice::ReadOnly))
            for (const QByteArray &line : said.readAll().split('\n'))
                if (line.startsWith("scene "))
                    scene = line;
        const bool late = clock.elapsed() > kSceneWaitMs;
        if (scene.isEmpty() && !late)
            return;
        sceneWatch.stop();
        out << "        " << (scene.isEmpty() ? QStringLiteral("the scene did not start") : QString::fromUtf8(scene))
            << '\n';
        out.flush();
        if (scene.contains(" opened ")) {
            serving.beginFaults();
            return;
        }
        sceneStopped = true;
        loop.quit();
    });
    const auto sample = [&] {
        if (pid <= 0)
            pid = programProcess(program.processId(), programPath());
        const double mb = residentMb(pid);
        const double minute = double(clock.elapsed()) / 60000.0;
        const int answered = serving.answered();
        if (mb < 0) {
            out << QStringLiteral("%1 the program is gone\n").arg(minute, 7, 'f', 1);
            died = true;
            loop.quit();
            out.flush();
            return;
        }
        const double change = samples.isEmpty() ? 0 : mb - samples.last().second;
        samples.append({minute, mb});
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(minute, 7, 'f', 1)
                   .arg(mb, 8, 'f', 1)
                   .arg(change, 7, 'f', 1)
                   .arg(answered - lastAnswered, 9)
                   .arg(QString::fromLatin1(nameOf(serving.mode())), -10);
        out.flush();
        lastAnswered = answered;
        if (clock.elapsed() >= qint64(minutes) * 60000)
            loop.quit();
    };
    QTimer every;
    every.setInterval(sampleSeconds * 1000);
    QObject::connect(&every, &QTimer::timeout, &loop, sample);
    QObject::connect(&program, &QProcess::finished, &loop, [&] {
        if (!died)
            sample();
    });
    QTimer::singleShot(5000, &loop, [&] { pid = programProcess(program.processId(), programPath()); });
    every.start();
    sceneWatch.start();
    loop.exec();

    const bool stayedUp = program.state() == QProcess::Running && !died && !sceneStopped;
    QObject::disconnect(&program, nullptr, &loop, nullptr);
    program.terminate();
    if (!program.waitForFinished(15000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    serving.quit();
    serving.wait();

    const auto at = [&](double minute) {
        for (const auto &[when, mb] : samples)
            if (when >= minute - 0.01)
                return mb;
        return samples.isEmpty() ? 0.0 : samples.last().second;
    };
    double highest = 0;
    for (const auto &one : samples)
        highest = std::max(highest, one.second);
    const double end = samples.isEmpty() ? 0 : samples.last().second;
    const double third = minutes / 3.0;
    out << QStringLiteral("\nresident MB: start %1, at %2 min %3, at %4 min %5, end %6 (highest %7)\n")
               .arg(at(0), 0, 'f', 1)
               .arg(third, 0, 'f', 0)
               .arg(at(third), 0, 'f', 1)
               .arg(2 * third, 0, 'f', 0)
               .arg(at(2 * third), 0, 'f', 1)
               .arg(end, 0, 'f', 1)
               .arg(highest, 0, 'f', 1);
    out << QStringLiteral("growth: first third %1 MB, second third %2 MB, last third %3 MB\n")
               .arg(at(third) - at(0), 0, 'f', 1)
               .arg(at(2 * third) - at(third), 0, 'f', 1)
               .arg(end - at(2 * third), 0, 'f', 1);
    if (minutes > 60) {
        // The last hour, when the program has long settled: the goal is that it stays flat.
        const double from = minutes - 60.0;
        double lowest = end;
        double top = end;
        for (const auto &[when, mb] : samples)
            if (when >= from - 0.01) {
                lowest = std::min(lowest, mb);
                top = std::max(top, mb);
            }
        out << QStringLiteral("last hour (from minute %1): %2 to %3 MB (%4 MB), lowest %5, highest %6 (range %7 MB)\n")
                   .arg(from, 0, 'f', 0)
                   .arg(at(from), 0, 'f', 1)
                   .arg(end, 0, 'f', 1)
                   .arg(end - at(from), 0, 'f', 1)
                   .arg(lowest, 0, 'f', 1)
                   .arg(top, 0, 'f', 1)
                   .arg(top - lowest, 0, 'f', 1);
    }
    out << "requests answered by the proxy: " << serving.answered() << "; the program "
        << (sceneStopped ? "did not play its scene" : stayedUp ? "stayed up" : "did not stay up") << "; "
        << machineLoad() << '\n';
    return stayedUp ? 0 : 1;
}
