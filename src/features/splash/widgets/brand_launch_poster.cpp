#include "features/splash/widgets/brand_launch_poster.h"

#include "features/splash/widgets/desktop_launch_scene.h"

#include <QVBoxLayout>

BrandLaunchPoster::BrandLaunchPoster(QWidget *parent)
    : QWidget(parent)
    , m_scene(new DesktopLaunchScene(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scene);
    m_scene->setPicture(posterImage());
}

QImage BrandLaunchPoster::posterImage()
{
    static const QImage poster(QStringLiteral(":/assets/images/qorvel_splash_poster.jpg"));
    return poster;
}
