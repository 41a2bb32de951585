#pragma once
#include <QProcess>
#include <QSize>
#include <QString>

// A virtual X server on a display of its own, for as long as this object lives: a run of
// the program on a real window system without a screen. display() is empty when Xvfb
// is not installed or did not start (the caller then runs offscreen).
class VirtualDisplay
{
public:
    explicit VirtualDisplay(QSize screen = QSize(1280, 1000));
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // ":N", or empty.
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};
