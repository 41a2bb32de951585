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

    // The poster picture, decoded once for the whole run.
    static QImage posterImage();

private:
    DesktopLaunchScene *m_scene = nullptr;
};
