#include "scene.h"

QList<Scene> splashScenes()
{
    return {
        // No shop to reach: the splash's retry view.
        {.name = QStringLiteral("retry"), .start = Scene::Start::splashRetry, .shop = Scene::Shop::none},
    };
}
