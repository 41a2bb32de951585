#pragma once
#include <QImage>
#include <QWidget>

class DesktopLaunchScene;

// The branded still shown while the program starts.
class BrandLaunchPoster final : public QWidget
{
    Q_OBJECT
public:
    explicit BrandLaunchPoster(QWidget *parent = nullptr);

    DesktopLaunchScene *scene() const { return m_scene; }

    // The poster picture, decoded once for the whole run (waiting for prepare()'s
    // work when it is still under way).
    static QImage posterImage();
    // Decodes the poster and scales and masks it for a window of `area` on a worker
    // thread, so the first frame finds it ready. Called once, early; later calls are
    // ignored.
    static void prepare(const QSize &area, qreal devicePixelRatio);
    // Waits for prepare()'s work: before the program ends, while what it reads exists.
    static void finishPreparing();

    // The start-up's poster, offered to the splash screen that follows it so that the
    // same still is not built twice. takeOffered() hands it out once (null when none is
    // offered, or it is gone); offering null withdraws the offer.
    static void offer(BrandLaunchPoster *poster);
    static BrandLaunchPoster *takeOffered();

private:
    void adoptPicture();

    DesktopLaunchScene *m_scene = nullptr;
};
