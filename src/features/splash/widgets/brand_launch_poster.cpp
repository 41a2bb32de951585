#include "features/splash/widgets/brand_launch_poster.h"

#include "features/splash/widgets/desktop_launch_scene.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The poster as decoded once for the run, and its square scaled and masked for the
// window size the program opens with.
struct PosterArt
{
    QImage picture;
    QImage masked;
};

QImage decodePoster() { return QImage(QStringLiteral(":/assets/images/qorvel_splash_poster.jpg")); }

// Started and read on the UI thread only; the work itself touches nothing shared.
QFuture<PosterArt> &preparedArt()
{
    static QFuture<PosterArt> art;
    return art;
}

} // namespace

BrandLaunchPoster::BrandLaunchPoster(QWidget *parent)
    : QWidget(parent)
    , m_scene(new DesktopLaunchScene(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scene);
    // While the picture is still being prepared the poster takes it when it shows: the
    // window's own set-up goes on meanwhile.
    const QFuture<PosterArt> art = preparedArt();
    if (!art.isValid() || art.isFinished())
        adoptPicture();
}

void BrandLaunchPoster::showEvent(QShowEvent *event)
{
    if (!m_adopted)
        adoptPicture();
    QWidget::showEvent(event);
}

void BrandLaunchPoster::adoptPicture()
{
    m_adopted = true;
    const QFuture<PosterArt> art = preparedArt();
    if (art.isValid()) {
        const PosterArt &ready = art.result();
        m_scene->setPicture(ready.picture, ready.masked);
    } else {
        m_scene->setPicture(posterImage());
    }
}

void BrandLaunchPoster::prepare(const QSize &area, qreal devicePixelRatio)
{
    if (preparedArt().isValid())
        return;
    preparedArt() = QtConcurrent::run([area, devicePixelRatio] {
        PosterArt art;
        art.picture = decodePoster();
        art.masked = DesktopLaunchScene::maskedPicture(art.picture, DesktopLaunchScene::pictureRect(area).size(),
                                                       devicePixelRatio);
        return art;
    });
}

void BrandLaunchPoster::finishPreparing()
{
    QFuture<PosterArt> art = preparedArt();
    if (art.isValid())
        art.waitForFinished();
}

QImage BrandLaunchPoster::posterImage()
{
    const QFuture<PosterArt> art = preparedArt();
    if (art.isValid())
        return art.result().picture;
    static const QImage poster = decodePoster();
    return poster;
}
