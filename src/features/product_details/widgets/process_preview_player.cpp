#include "features/product_details/widgets/process_preview_player.h"

#include "features/splash/widgets/process_launch_video_player.h"

namespace {

PreviewMediaPlayers::Factory &factorySetting()
{
    static PreviewMediaPlayers::Factory factory;
    return factory;
}

} // namespace

PreviewMediaPlayer *PreviewMediaPlayers::create(const QUrl &source, Kind kind)
{
    if (const Factory &factory = factorySetting())
        return factory(source, kind);
    // The launch video's decoder program plays previews too.
    return new ProcessPreviewPlayer(ProcessLaunchVideoPlayer::decoderProgram(), source);
}

PreviewMediaPlayers::Factory PreviewMediaPlayers::setFactory(Factory factory)
{
    Factory previous = std::move(factorySetting());
    factorySetting() = std::move(factory);
    return previous;
}

ProcessPreviewPlayer::ProcessPreviewPlayer(const QString &program, const QUrl &source, QObject *parent)
    : PreviewMediaPlayer(parent)
    , m_program(program)
    , m_source(source)
    , m_decoder({.report = [this](const QList<QByteArray> &words) { return readReport(words); },
                 .frame =
                     [this](const QImage &frame, std::chrono::milliseconds position) {
                         m_frame = frame;
                         m_position = position;
                         emit frameChanged();
                     },
                 // The decoder only ever ends because it was told to: anything else is a
                 // failure.
                 .failed =
                     [this] {
                         m_playing = false;
                         reportLater(&PreviewMediaPlayer::errorOccurred);
                     }})
{
}

ProcessPreviewPlayer::~ProcessPreviewPlayer()
{
    release();
}

bool ProcessPreviewPlayer::isPlayerRequested(int argc, char **argv)
{
    return argc >= 3 && qstrcmp(argv[1], kPlayerArgument) == 0;
}

void ProcessPreviewPlayer::load()
{
    // A process that cannot start may say so from inside start(): start on the next
    // turn of the event loop so the caller never hears back before load() returns.
    QMetaObject::invokeMethod(this, &ProcessPreviewPlayer::startProcess, Qt::QueuedConnection);
}

void ProcessPreviewPlayer::startProcess()
{
    if (m_released || m_decoder.hasProcess() || m_decoder.hasFailed())
        return;
    const QString scheme = m_source.scheme();
    // Only files on the web are played: a link never makes the decoder read a local file.
    if (m_program.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_decoder.fail();
        return;
    }
    m_decoder.start(m_program, {QString::fromLatin1(kPlayerArgument), m_source.toString(QUrl::FullyEncoded)});
    m_decoder.send(m_looping ? "loop 1" : "loop 0");
    m_decoder.send("load");
}

bool ProcessPreviewPlayer::readReport(const QList<QByteArray> &words)
{
    const QByteArray &report = words.front();
    bool ok = true;
    const qint64 value = words.size() > 1 ? words[1].toLongLong(&ok) : 0;
    if (!ok || value < 0)
        return false;
    if (report == "loaded") {
        m_loaded = true;
        reportLater(&PreviewMediaPlayer::loaded);
    } else if (report == "completed") {
        reportLater(&PreviewMediaPlayer::completed);
    } else if (report == "error") {
        m_decoder.fail();
    } else if (report == "duration" && words.size() == 2) {
        m_duration = std::chrono::milliseconds(value);
        emit durationChanged();
    } else if (report == "position" && words.size() == 2) {
        m_position = std::chrono::milliseconds(value);
        emit positionChanged();
    } else if (report == "buffered" && words.size() == 2) {
        m_buffered = std::chrono::milliseconds(value);
        emit bufferedChanged();
    } else if (report == "playing" && words.size() == 2) {
        m_playing = value == 1;
        emit playingChanged();
    } else {
        return false;
    }
    return true;
}

void ProcessPreviewPlayer::setLooping(bool looping)
{
    m_looping = looping;
    m_decoder.send(looping ? "loop 1" : "loop 0");
}

void ProcessPreviewPlayer::seek(std::chrono::milliseconds position)
{
    m_decoder.send("seek " + QByteArray::number(qint64(position.count())));
}

bool ProcessPreviewPlayer::play()
{
    if (m_released || m_decoder.hasFailed())
        return false;
    if (!m_decoder.hasProcess())
        startProcess();
    m_decoder.send("play");
    return m_decoder.hasProcess();
}

bool ProcessPreviewPlayer::pause()
{
    if (!m_decoder.hasProcess() || m_released || m_decoder.hasFailed())
        return false;
    m_decoder.send("pause");
    return true;
}

void ProcessPreviewPlayer::release()
{
    if (m_released)
        return;
    m_released = true;
    m_playing = false;
    m_decoder.stop();
}
