#pragma once
#include <QImage>
#include <QObject>
#include <QString>

#include <chrono>

// The launch video compiled into the program.
inline constexpr auto kLaunchVideoResource = ":/assets/videos/qorvel_splash.mp4";

// What the launch video needs of a player for one of the program's own video assets.
// Reports are always delivered after the call that caused them has returned, so a
// listener may act on them freely.
class LaunchVideoPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts loading; ends in loaded() or errorOccurred().
    virtual void load() = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;
    // False when the player refuses outright; later trouble arrives as errorOccurred().
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual std::chrono::milliseconds position() const = 0;
    // The latest decoded frame; null until one has been decoded.
    virtual QImage currentFrame() const = 0;
    // Stops playback and lets go of the media and of everything that played it; the
    // latest frame stays. Nothing is reported afterwards.
    virtual void release() = 0;

signals:
    void loaded();
    void completed();
    void errorOccurred();
    void frameChanged();
};
