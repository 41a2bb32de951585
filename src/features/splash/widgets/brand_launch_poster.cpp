#include "features/splash/widgets/brand_launch_poster.h"

#include "features/splash/widgets/desktop_launch_scene.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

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

QPointer<BrandLaunchPoster> &offered()
{
    static QPointer<BrandLaunchPoster> poster;
    return poster;
}

} // namespace

void BrandLaunchPoster::offer(BrandLaunchPoster *poster)
{
    offered() = poster;
}

BrandLaunchPoster *BrandLaunchPoster::takeOffered()
{
    return std::exchange(offered(), nullptr).data();
}

BrandLaunchPoster::BrandLaunchPoster(QWidget *parent)
    : QWidget(parent)
    , m_scene(new DesktopLaunchScene(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scene);
    adoptPicture();
}

void BrandLaunchPoster::adoptPicture()
{
    QFuture<PosterArt> art = preparedArt();
    if (!art.isValid()) {
        m_scene->setPicture(posterImage());
        return;
    }
    // The first frame does not wait for the worker: the scene's colours and name show at
    // once and the picture joins them when it is ready, a frame or two later.
    if (art.isFinished()) {
        const PosterArt &ready = art.result();
        m_scene->setPicture(ready.picture, ready.masked);
        return;
    }
    art.then(this, [scene = QPointer<DesktopLaunchScene>(m_scene)](const PosterArt &ready) {
        if (scene)
            scene->setPicture(ready.picture, ready.masked);
    });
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

#include "moc_brand_launch_poster.cpp"
