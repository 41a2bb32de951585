#pragma once
#include "features/splash/widgets/launch_video_player.h"

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

// The launch video over Qt Multimedia. The frames go to a video sink and are handed out
// as images, so the launch scene draws them itself.
class MediaLaunchVideoPlayer final : public LaunchVideoPlayer
{
    Q_OBJECT
public:
    static constexpr auto kLaunchVideo = kLaunchVideoResource;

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
