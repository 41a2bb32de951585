/*
 * Starts an Xvfb process in the constructor, learns its display number from its output and stops
 * it in the destructor; each early return leaves the display name empty.
 */
#include "virtual_display.h"

#include <QStandardPaths>

VirtualDisplay::VirtualDisplay(QSize screen)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    m_server.setProgram(xvfb);
    // With -displayfd 1 the server picks a free display itself and writes its number to standard
    // output, which readLine() reads below.
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start();
    if (!m_server.waitForStarted(5000))
        return;
    // The server writes its display's number once it takes clients.
    while (m_server.state() == QProcess::Running && !m_server.canReadLine())
        m_server.waitForReadyRead(5000);
    const QString number = QString::fromLatin1(m_server.readLine().trimmed());
    // A server that ended without writing gives an empty line; "7" becomes ":7".
    if (!number.isEmpty())
        m_display = QLatin1Char(':') + number;
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
}
