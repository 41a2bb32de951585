/*
 * Drives one decoder process as if it were a media player. Calls become command lines for the
 * process, and its reports come back as signals, while pictures are stored and announced at once.
 * The process starts once, through load() or play(), and always gets the loop setting and "load"
 * before any other command. Failure and release are both final, and play() and pause() then return
 * false.
 */
#include "helper/decoder_session.h"

#include "helper/report_later.h"

// The handlers capture this object and write its members. m_decoder is declared last, so those
// members exist before it and outlive it.
DecoderSession::DecoderSession(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_decoder({.report = [this](const QList<QByteArray> &words) { return readReport(words); },
                 .frame =
                     [this](const QImage &frame, std::chrono::milliseconds position) {
                         // Picture and position are stored before the signal, so a listener
                         // reading frame() and position() gets the matching new pair.
                         m_frame = frame;
                         m_position = position;
                         emit frameChanged();
                     },
                 // The decoder only ever ends because it was told to: anything else is a
                 // failure.
                 .failed = [this] { reportLater(this, &DecoderSession::errorOccurred); }})
{
}

DecoderSession::~DecoderSession()
{
    release();
}

bool DecoderSession::isRequested(int argc, char **argv, const char *argument)
{
    // Three entries are the least: the program, the argument and something to play.
    return argc >= 3 && qstrcmp(argv[1], argument) == 0;
}

namespace {

QString &decoderProgramSetting()
{
    // Created on the first call, so it does not depend on the order in which globals are set up.
    static QString program;
    return program;
}

} // namespace

void DecoderSession::setDecoderProgram(const QString &program)
{
    decoderProgramSetting() = program;
}

QString DecoderSession::decoderProgram()
{
    return decoderProgramSetting();
}

void DecoderSession::load()
{
    // A process that cannot start may say so from inside start(): start on the next
    // turn of the event loop so the caller never hears back before load() returns.
    QMetaObject::invokeMethod(this, &DecoderSession::startProcess, Qt::QueuedConnection);
}

void DecoderSession::startProcess()
{
    // The call queued by load() may arrive after play() has started the process, after a second
    // load(), or after a release; it then does nothing.
    if (m_released || m_decoder.hasProcess() || m_decoder.hasFailed())
        return;
    if (m_options.program.isEmpty()) {
        m_decoder.fail();
        return;
    }
    m_decoder.start(m_options.program, m_options.arguments);
    // A setLooping() made before the start reached no process, so the remembered value is sent
    // now, ahead of "load".
    m_decoder.send(m_looping ? "loop 1" : "loop 0");
    m_decoder.send("load");
}

// Returning false makes DecoderProcess treat the line as a garbled stream and fail.
bool DecoderSession::readReport(const QList<QByteArray> &words)
{
    if (words.size() == 1) {
        const QByteArray &report = words.front();
        if (report == "loaded") {
            m_loaded = true;
            reportLater(this, &DecoderSession::loaded);
            return true;
        }
        if (report == "completed") {
            reportLater(this, &DecoderSession::completed);
            return true;
        }
        if (report == "error") {
            // The decoder also answers a refused play or pause with "error", so a refusal ends the
            // session as failed. The line itself was understood, hence true.
            m_decoder.fail();
            return true;
        }
    }
    return m_options.report && m_options.report(words);
}

void DecoderSession::setLooping(bool looping)
{
    m_looping = looping;
    m_decoder.send(looping ? "loop 1" : "loop 0");
}

void DecoderSession::seek(std::chrono::milliseconds position)
{
    // Unlike the loop setting, a position is not remembered: without a running decoder it is
    // dropped.
    m_decoder.send("seek " + QByteArray::number(qint64(position.count())));
}

bool DecoderSession::play()
{
    if (m_released || m_decoder.hasFailed())
        return false;
    // Does not wait for the event loop, so "loop" and "load" are already sent when "play" follows.
    if (!m_decoder.hasProcess())
        startProcess();
    m_decoder.send("play");
    // The start can fail within this very call, for instance with no program set, so the state is
    // checked again.
    return m_decoder.hasProcess() && !m_decoder.hasFailed();
}

bool DecoderSession::pause()
{
    if (!m_decoder.hasProcess() || m_released || m_decoder.hasFailed())
        return false;
    m_decoder.send("pause");
    return true;
}

void DecoderSession::release()
{
    if (m_released)
        return;
    // Set first, so that a start still queued by load() finds the session released. The
    // destructor's second call returns above.
    m_released = true;
    m_decoder.stop();
}

#include "moc_decoder_session.cpp"
