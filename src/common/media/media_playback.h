#pragma once
#include <QImage>
#include <QObject>
#include <QUrl>

#include <chrono>

class QAudioOutput;
class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

// One medium played over Qt Multimedia in the decoder program, shared by the launch
// video's and the previews' players there: the pictures go to a video sink and are handed
// out as images (the program draws them itself), the sound, when asked for, to the
// default output. Its reports come from the event loop, so that a listener may stop or
// drop the player from its reaction without pulling it out from under the media
// player's own signal emission; nothing is reported after release().
class MediaPlayback final : public QObject
{
    Q_OBJECT
public:
    enum class Sound { none, defaultOutput };

    explicit MediaPlayback(QObject *parent = nullptr);
    ~MediaPlayback() override;

    // Starts opening `source` (once); ends in loaded() or errorOccurred().
    void open(const QUrl &source, Sound sound);
    bool isOpen() const { return m_player != nullptr; }
    // Remembered for a medium opened later.
    void setLooping(bool looping);
    bool isLooping() const { return m_looping; }
    void seek(std::chrono::milliseconds position);
    // False when nothing is open, after release(), or when the media player refuses.
    bool play();
    bool pause();
    bool isPlaying() const;
    std::chrono::milliseconds position() const;
    std::chrono::milliseconds duration() const;
    // How far from the start the medium has been fetched.
    std::chrono::milliseconds buffered() const;
    // The latest picture; null until one has been decoded (and for sound). It stays after
    // release().
    QImage frame() const { return m_frame; }
    bool isLoaded() const { return m_loaded; }
    // Stops playback and lets go of the medium and of everything that played it: the
    // media player goes from the event loop (it may be inside one of its own signals),
    // and with it the decoder's threads and buffers.
    void release();
    bool isReleased() const { return m_released; }
    // Whether a media player still exists (until release() has run its course).
    bool holdsMedia() const { return m_player != nullptr; }

    // A decoded frame as an image, converted on the CPU for the formats a software
    // decoder gives. Qt's own conversion goes through a GPU context that it makes on first
    // use and keeps for the thread's life: on the UI thread, for the whole run.
    static QImage frameImage(const QVideoFrame &frame);

    // Reports errorOccurred() (from the event loop): for a medium that cannot even be
    // opened.
    void fail();

signals:
    void loaded();
    void completed();
    void errorOccurred();
    void frameChanged();
    // At once, as the media player tells them.
    void positionChanged();
    void durationChanged();
    void bufferedChanged();
    void playingChanged();

private:
    void onMediaStatusChanged();
    void onFrame(const QVideoFrame &frame);
    // A media player that plays, not one being let go of.
    bool isLive() const { return m_player && !m_released; }

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QVideoSink *m_sink = nullptr;
    QImage m_frame;
    bool m_looping = false;
    bool m_loaded = false;
    bool m_released = false;
};
