#pragma once
#include "scene.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

class Navigator;

// The table of every feature's scenes (each a Scene, scene.h), gathered from the
// modules, and how one is played.
namespace Scenes {

// Every feature's scenes, in the order of the module list.
const QList<Scene> &all();
// The customer that scenes with `signedIn` sign in as.
void setCustomer(const QString &phone, const QString &password);
QStringList names();
// The scene of that name (a row of all(), or one a feature makes from the name), or null.
const Scene *find(const QString &name);
// What the screenshot script needs to know to take the scene's pictures, one
// "key=value" a line: shop (sample or none), shop_options, customer and intro.
QString needs(const Scene &scene);
// Opens the scene's route on `navigator` and runs its steps. False when a step failed
// (the scene then shows what it reached).
QCoro::Task<bool> play(const Scene *scene, Navigator *navigator);

} // namespace Scenes
