#pragma once
#include <QImage>
#include <QObject>
#include <QString>

#include <chrono>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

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

// The launch video over Qt Multimedia. The frames go to a video sink and are handed out
// as images, so the launch scene draws them itself.
class MediaLaunchVideoPlayer final : public LaunchVideoPlayer
{
    Q_OBJECT
public:
    static constexpr auto kLaunchVideo = ":/assets/videos/qorvel_splash.mp4";

    explicit MediaLaunchVideoPlayer(const QString &resourcePath = QString::fromLatin1(kLaunchVideo),
                                    QObject *parent = nullptr);
    ~MediaLaunchVideoPlayer() override;

    void load() override;
    void setLooping(bool looping) override;
    void seek(std::chrono::milliseconds position) override;
    bool play() override;
    bool pause() override;
    std::chrono::milliseconds position() const override;
    QImage currentFrame() const override;
    void release() override;

    // The media player cannot read compiled-in resources: the asset is copied once to
    // the cache folder, under a name made from its contents so an updated asset is never
    // confused with an old copy. Empty when the asset is missing or cannot be written.
    static QString playableCopy(const QString &resourcePath);

    // A decoded frame as an image, converted on the CPU for the formats a software
    // decoder gives. Qt's own conversion goes through a GPU context that it makes on first
    // use and keeps for the thread's life: on the UI thread, for the whole run.
    static QImage frameImage(const QVideoFrame &frame);

    // Whether a media player still exists (until release() has run its course).
    bool holdsMedia() const { return m_player != nullptr; }

private:
    void startLoading();
    void onMediaStatusChanged();
    void onFrame(const QVideoFrame &frame);
    void reportError();
    void report(void (LaunchVideoPlayer::*signal)());

    QString m_resourcePath;
    QMediaPlayer *m_player = nullptr;
    QVideoSink *m_sink = nullptr;
    QImage m_frame;
    bool m_loadedReported = false;
    bool m_released = false;
};
