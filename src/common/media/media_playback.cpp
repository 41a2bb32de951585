/*
 * Plays one media source and hands its pictures out as QImages. open() builds the player, the
 * video sink and, if asked, the audio output, then wires their signals to this object before
 * setting the source. Each frame goes from the sink to onFrame, which converts it, keeps it as the
 * current picture and emits frameChanged. Status and error changes are passed on through
 * reportLater. release() ends it for good: a released object cannot be opened again.
 */
#include "common/media/media_playback.h"

#include "helper/report_later.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtGlobal>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Fixed-point (16 bits) coefficients of one YCbCr matrix and range.
struct YuvMatrix
{
    // The products are added in 16-bit fixed point and shifted down once, in clampByte. With
    // limited range, Y = 126 and neutral chroma give (126 - 16) * 76309 >> 16 = 128, a mid grey.
    int luma;     // times (Y - lumaOffset)
    int lumaOffset;
    int crToR;
    int cbToG;
    int crToG;
    int cbToB;
};

// A frame that names BT.601 keeps it at any height; one naming neither matrix is judged by height,
// so 480 lines give BT.601 and 720 give BT.709. Any range not marked full is treated as limited.
YuvMatrix matrixFor(const QVideoFrameFormat &format)
{
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    // Streams that do not say are taken as BT.601 below HD and BT.709 from HD on.
    const bool bt709 = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709
        || (format.colorSpace() != QVideoFrameFormat::ColorSpace_BT601 && format.frameHeight() >= 720);
    // The cast cuts towards zero, so half is added away from zero first to round to the nearest:
    // -0.1873 becomes -12275, not -12274.
    const auto fixed = [](double value) { return int(value * 65536.0 + (value < 0 ? -0.5 : 0.5)); };
    // Limited range puts luma in 16 to 235 (219 steps) and chroma in 16 to 240 (224 steps); both
    // are stretched to the full 255.
    const double scale = full ? 1.0 : 255.0 / 219.0;
    const double chroma = full ? 1.0 : 255.0 / 224.0;
    if (bt709)
        return {fixed(scale), full ? 0 : 16, fixed(1.5748 * chroma), fixed(-0.1873 * chroma), fixed(-0.4681 * chroma),
                fixed(1.8556 * chroma)};
    return {fixed(scale), full ? 0 : 16, fixed(1.402 * chroma), fixed(-0.344136 * chroma), fixed(-0.714136 * chroma),
            fixed(1.772 * chroma)};
}

// Valid Y, Cb and Cr values can combine to a colour outside RGB, so the result is clamped; a plain
// cast would wrap bright red round to dark.
inline uchar clampByte(int value)
{
    return uchar(std::clamp(value >> 16, 0, 255));
}

// Planar or semi-planar 4:2:0: a full-size luma plane and two half-size chroma samples
// per 2x2 block, read through a pointer and a step so both layouts share one loop.
QImage convert420(const QVideoFrame &frame, const uchar *cb, const uchar *cr, int chromaLine, int chromaStep)
{
    const int width = frame.width();
    const int height = frame.height();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const YuvMatrix m = matrixFor(frame.surfaceFormat());
    const uchar *luma = frame.bits(0);
    const int lumaLine = frame.bytesPerLine(0);
    for (int y = 0; y < height; ++y) {
        // Rows are found by bytesPerLine, not by width, since decoders may pad them. The widening
        // to qsizetype keeps the offset from overflowing int.
        const uchar *yRow = luma + qsizetype(y) * lumaLine;
        const uchar *cbRow = cb + qsizetype(y / 2) * chromaLine;
        const uchar *crRow = cr + qsizetype(y / 2) * chromaLine;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int l = (int(yRow[x]) - m.lumaOffset) * m.luma;
            // Two columns and two rows share a sample: x = 5 reads chroma sample 2, which is byte
            // 2 with a step of 1 and byte 4 with a step of 2. The 128 removed is the neutral
            // value, making chroma signed.
            const int u = int(cbRow[(x / 2) * chromaStep]) - 128;
            const int v = int(crRow[(x / 2) * chromaStep]) - 128;
            out[x] = qRgb(clampByte(l + m.crToR * v), clampByte(l + m.cbToG * u + m.crToG * v),
                          clampByte(l + m.cbToB * u));
        }
    }
    return image;
}

} // namespace

MediaPlayback::MediaPlayback(QObject *parent) : QObject(parent) {}

MediaPlayback::~MediaPlayback()
{
    release();
}

// Only the first call counts; a second one, or one after release(), is ignored. With any sound
// choice but defaultOutput the player gets no audio output and plays silently.
void MediaPlayback::open(const QUrl &source, Sound sound)
{
    if (m_released || m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_sink = new QVideoSink(this);
    if (sound == Sound::defaultOutput) {
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
    }
    m_player->setVideoSink(m_sink);
    // Applies a setLooping() made before there was a player.
    m_player->setLoops(m_looping ? QMediaPlayer::Infinite : 1);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &MediaPlayback::onFrame);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayback::onMediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MediaPlayback::fail);
    connect(m_player, &QMediaPlayer::durationChanged, this, &MediaPlayback::durationChanged);
    connect(m_player, &QMediaPlayer::positionChanged, this, &MediaPlayback::positionChanged);
    connect(m_player, &QMediaPlayer::bufferProgressChanged, this, &MediaPlayback::bufferedChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MediaPlayback::playingChanged);
    // Set last, so that no status, error or duration signal of the new source is missed.
    m_player->setSource(source);
}

// Both the player's own error signal and the InvalidMedia status lead here.
void MediaPlayback::fail()
{
    reportLater(this, &MediaPlayback::errorOccurred);
}

void MediaPlayback::onMediaStatusChanged()
{
    if (!isLive())
        return;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        // A source passes through several of these states, and may return to buffering later; the
        // flag lets `loaded` be reported only once.
        if (!m_loaded) {
            m_loaded = true;
            reportLater(this, &MediaPlayback::loaded);
        }
        break;
    case QMediaPlayer::EndOfMedia:
        reportLater(this, &MediaPlayback::completed);
        break;
    case QMediaPlayer::InvalidMedia:
        fail();
        break;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
        break;
    }
}

// Returns a null image when the frame cannot be mapped or its format is not handled here, which
// onFrame takes as the cue to try Qt's conversion.
QImage MediaPlayback::frameImage(const QVideoFrame &source)
{
    // map() is not const, so it works on a copy of the handle, which shares the frame's data.
    QVideoFrame frame = source;
    if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly))
        return {};
    QImage image;
    const QImage::Format packed = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
    if (packed != QImage::Format_Invalid) {
        // This QImage only wraps the mapped memory; copy() gives it pixels of its own, which must
        // happen before unmap().
        image = QImage(frame.bits(0), frame.width(), frame.height(), frame.bytesPerLine(0), packed).copy();
    } else {
        switch (frame.pixelFormat()) {
        case QVideoFrameFormat::Format_YUV420P:
            image = convert420(frame, frame.bits(1), frame.bits(2), frame.bytesPerLine(1), 1);
            break;
        // Same layout as YUV420P but with the Cr plane before Cb, so the two are swapped.
        case QVideoFrameFormat::Format_YV12:
            image = convert420(frame, frame.bits(2), frame.bits(1), frame.bytesPerLine(1), 1);
            break;
        // Cb and Cr alternate in one plane, Cb first: Cr starts one byte on, and each step is two
        // bytes.
        case QVideoFrameFormat::Format_NV12:
            image = convert420(frame, frame.bits(1), frame.bits(1) + 1, frame.bytesPerLine(1), 2);
            break;
        // As NV12, with Cr first in each pair.
        case QVideoFrameFormat::Format_NV21:
            image = convert420(frame, frame.bits(1) + 1, frame.bits(1), frame.bytesPerLine(1), 2);
            break;
        default:
            break;
        }
    }
    frame.unmap();
    return image;
}

void MediaPlayback::onFrame(const QVideoFrame &frame)
{
    // The sink is handed an empty frame when playback stops; the last picture stays.
    if (m_released || !frame.isValid())
        return;
    QImage image = frameImage(frame);
    // A format of another kind (a hardware decoder's) takes Qt's own way.
    if (image.isNull())
        image = frame.toImage();
    // Neither way gave a picture: the previous one stays current and nothing is announced.
    if (image.isNull())
        return;
    m_frame = image;
    emit frameChanged();
}

// The choice is kept even without a live player, for open() to apply.
void MediaPlayback::setLooping(bool looping)
{
    m_looping = looping;
    if (isLive())
        m_player->setLoops(looping ? QMediaPlayer::Infinite : 1);
}

void MediaPlayback::seek(std::chrono::milliseconds position)
{
    if (isLive())
        m_player->setPosition(position.count());
}

bool MediaPlayback::play()
{
    if (!isLive())
        return false;
    m_player->play();
    // Tells only whether the player has an error at this moment; a failure found later, while
    // loading or decoding, arrives through errorOccurred.
    return m_player->error() == QMediaPlayer::NoError;
}

bool MediaPlayback::pause()
{
    if (!isLive())
        return false;
    m_player->pause();
    return m_player->error() == QMediaPlayer::NoError;
}

bool MediaPlayback::isPlaying() const
{
    return isLive() && m_player->playbackState() == QMediaPlayer::PlayingState;
}

std::chrono::milliseconds MediaPlayback::position() const
{
    return std::chrono::milliseconds(isLive() ? m_player->position() : 0);
}

std::chrono::milliseconds MediaPlayback::duration() const
{
    return std::chrono::milliseconds(isLive() ? m_player->duration() : 0);
}

std::chrono::milliseconds MediaPlayback::buffered() const
{
    if (!isLive())
        return std::chrono::milliseconds(0);
    // The progress is a fraction from 0 to 1 of the duration: 0.25 of 60000 ms gives 15000. With
    // playback already at 20000 the answer is 20000, so the buffered mark does not fall behind the
    // position.
    const qint64 fetched = qint64(m_player->bufferProgress() * double(m_player->duration()));
    return std::chrono::milliseconds(std::max(m_player->position(), fetched));
}

void MediaPlayback::release()
{
    if (m_released)
        return;
    // Set before anything is stopped, so a nested call returns at once and onFrame ignores late
    // frames.
    m_released = true;
    if (!m_player)
        return;
    // Cuts the forwarded signals too, so stopping and clearing the source tells listeners nothing.
    // It must come before the connection to `destroyed` below, which it would otherwise remove.
    m_player->disconnect(this);
    m_sink->disconnect(this);
    m_player->stop();
    m_player->setSource(QUrl());
    // The decoder's threads, buffers and frames go with the player; it may be inside one
    // of its own signals here, so it goes from the event loop.
    connect(m_player, &QObject::destroyed, this, [this] {
        // Runs once the player is really gone. `this` is the connection's context, so nothing here
        // touches the members if this object has been destroyed first.
        m_player = nullptr;
        m_sink = nullptr;
        m_audio = nullptr;
#if defined(__GLIBC__)
        // What the decoder freed sits in the allocator's free lists (one arena per
        // thread it ran); hand it back to the system rather than keep it for the run.
        malloc_trim(0);
#endif
    });
    m_sink->deleteLater();
    if (m_audio)
        m_audio->deleteLater();
    m_player->deleteLater();
}

#include "moc_media_playback.cpp"
