#pragma once
#include <QImage>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>

// What the video and audio previews need of a player for a file on the web. Reports are
// always delivered after the call that caused them has returned, so a listener may act
// on them freely.
class PreviewMediaPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts opening the source; ends in loaded() or errorOccurred().
    virtual void load() = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;
    // False when the player refuses outright; later trouble arrives as errorOccurred().
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isLooping() const = 0;
    virtual bool isPlaying() const = 0;
    virtual std::chrono::milliseconds position() const = 0;
    virtual std::chrono::milliseconds duration() const = 0;
    // How far from the start the file has been fetched.
    virtual std::chrono::milliseconds buffered() const = 0;
    // The latest decoded picture; null until one has been decoded (and for sound).
    virtual QImage currentFrame() const = 0;
    // Stops playback and lets go of the media and of everything that played it; the
    // latest frame stays. Nothing is reported afterwards.
    virtual void release() = 0;
    virtual bool isReleased() const = 0;

    // The video's width to height; 16:9 until a picture has come.
    double aspectRatio() const
    {
        const QImage frame = currentFrame();
        return frame.isNull() || frame.height() == 0 ? 16.0 / 9.0 : double(frame.width()) / frame.height();
    }

signals:
    void loaded();
    void completed();
    void errorOccurred();
    void frameChanged();
    void positionChanged();
    void durationChanged();
    void bufferedChanged();
    void playingChanged();
};

// Where the previews get their players: the decoder program by default; tests hand in
// their own.
namespace PreviewMediaPlayers {
enum class Kind { video, audio };
using Factory = std::function<PreviewMediaPlayer *(const QUrl &source, Kind kind)>;
// A player for the source, not yet loaded. The caller owns it.
PreviewMediaPlayer *create(const QUrl &source, Kind kind);
// Returns the factory it replaced; an empty one brings the default back.
Factory setFactory(Factory factory);
} // namespace PreviewMediaPlayers
