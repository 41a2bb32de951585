#pragma once
#include <QString>
#include <functional>

// Runs `visit` on every .h and .cpp file below `root`, with its path and its text.
void forEachSourceFile(const QString &root, const std::function<void(const QString &path, const QString &text)> &visit);
