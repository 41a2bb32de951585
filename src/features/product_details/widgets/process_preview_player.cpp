/*
 * Plays previews through a separate decoder process, or through whatever factory has been set. The
 * player forwards its calls to a DecoderSession and passes the session's signals on as its own.
 * Reports about duration, position, buffering and playing come back through readReport(), which
 * stores the value before it emits the matching signal.
 */
#include "features/product_details/widgets/process_preview_player.h"

#include "helper/decoder_session.h"

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// statics are set up.
PreviewMediaPlayers::Factory &factorySetting()
{
    static PreviewMediaPlayers::Factory factory;
    return factory;
}

// Only files on the web are played: a link never makes the decoder read a local file.
bool isPlayable(const QUrl &source)
{
    const QString scheme = source.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

PreviewMediaPlayer *PreviewMediaPlayers::create(const QUrl &source, Kind kind)
{
    // An empty std::function tests false, which selects the decoder process.
    if (const Factory &factory = factorySetting())
        return factory(source, kind);
    // The launch video's decoder program plays previews too.
    return new ProcessPreviewPlayer(DecoderSession::decoderProgram(), source);
}

PreviewMediaPlayers::Factory PreviewMediaPlayers::setFactory(Factory factory)
{
    Factory previous = std::move(factorySetting());
    factorySetting() = std::move(factory);
    return previous;
}

// A source that is not http or https gets an empty program name, so the decoder is never named for
// it.
ProcessPreviewPlayer::ProcessPreviewPlayer(const QString &program, const QUrl &source, QObject *parent)
    : PreviewMediaPlayer(parent)
    , m_session({.program = isPlayable(source) ? program : QString(),
                 .arguments = {QString::fromLatin1(kPlayerArgument), source.toString(QUrl::FullyEncoded)},
                 .report = [this](const QList<QByteArray> &words) { return readReport(words); }})
{
    connect(&m_session, &DecoderSession::loaded, this, &PreviewMediaPlayer::loaded);
    connect(&m_session, &DecoderSession::completed, this, &PreviewMediaPlayer::completed);
    connect(&m_session, &DecoderSession::errorOccurred, this, &PreviewMediaPlayer::errorOccurred);
    connect(&m_session, &DecoderSession::frameChanged, this, &PreviewMediaPlayer::frameChanged);
}

ProcessPreviewPlayer::~ProcessPreviewPlayer()
{
    // Released in the destructor's body, while the members that readReport() writes to still
    // exist.
    m_session.release();
}

bool ProcessPreviewPlayer::isPlayerRequested(int argc, char **argv)
{
    return DecoderSession::isRequested(argc, argv, kPlayerArgument);
}

bool ProcessPreviewPlayer::readReport(const QList<QByteArray> &words)
{
    bool ok = false;
    // Needs exactly two words and a number from 0 up: "duration 1500" passes, while "duration",
    // "duration x" and "duration -1" are refused.
    const qint64 value = words.size() == 2 ? words[1].toLongLong(&ok) : -1;
    if (!ok || value < 0)
        return false;
    const QByteArray &report = words.front();
    if (report == "duration") {
        m_duration = std::chrono::milliseconds(value);
        emit durationChanged();
    } else if (report == "position") {
        m_session.setPosition(std::chrono::milliseconds(value));
        emit positionChanged();
    } else if (report == "buffered") {
        m_buffered = std::chrono::milliseconds(value);
        emit bufferedChanged();
    } else if (report == "playing") {
        // Any number other than 1 counts as not playing.
        m_playing = value == 1;
        emit playingChanged();
    } else {
        return false;
    }
    return true;
}

#include "moc_process_preview_player.cpp"
