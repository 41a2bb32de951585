#pragma once
// Precompiled header of the program library, its tests and benchmarks: only headers
// that most files include anyway. Every file loads all of it, so a heavy header that
// few files need (whole Qt modules, QCoro, JSON) costs every file more than it saves.
#include <QDebug>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
