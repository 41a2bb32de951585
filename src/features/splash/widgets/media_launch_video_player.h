#pragma once
#include "features/splash/widgets/launch_video_player.h"
#include "common/media/media_playback.h"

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
    void setLooping(bool looping) override { m_playback.setLooping(looping); }
    void seek(std::chrono::milliseconds position) override { m_playback.seek(position); }
    bool play() override { return m_playback.play(); }
    bool pause() override { return m_playback.pause(); }
    std::chrono::milliseconds position() const override { return m_playback.position(); }
    QImage currentFrame() const override { return m_playback.frame(); }
    void release() override { m_playback.release(); }

    // The media player cannot read compiled-in resources: the asset is copied once to
    // the cache folder, under a name made from its contents so an updated asset is never
    // confused with an old copy. Empty when the asset is missing or cannot be written.
    static QString playableCopy(const QString &resourcePath);

    // Whether a media player still exists (until release() has run its course).
    bool holdsMedia() const { return m_playback.holdsMedia(); }

private:
    void startLoading();

    QString m_resourcePath;
    MediaPlayback m_playback;
};
