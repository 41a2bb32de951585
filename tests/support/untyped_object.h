#pragma once

#include <QObject>

// An object whose class carries no run-time type information, as some libraries build
// theirs (the web engine's items): what an application-wide event filter meets among the
// receivers. The class lives in a file built without that information
// (tests/CMakeLists.txt), out of sight: code that named it would need its type
// information to check calls on it.
QObject *newUntypedObject(QObject *parent);
// The events the object made by newUntypedObject has received.
int untypedObjectEvents(const QObject *object);
