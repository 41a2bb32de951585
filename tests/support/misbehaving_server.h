#pragma once
#include <QByteArray>
#include <QTcpServer>

class QTcpSocket;

// A raw TCP server on 127.0.0.1 that breaks HTTP on purpose.
class MisbehavingServer : public QTcpServer
{
    Q_OBJECT
public:
    enum class Mode {
        Delay,         // answers `body` after `delayMs`
        Stall,         // reads the request and never answers
        NeverRead,     // accepts, never reads: a large upload stalls while sending
        SilentTls,     // accepts, reads nothing, says nothing (an https handshake never ends)
        Truncated,     // announces more bytes than it sends, then closes
        Reset,         // aborts the connection once the request arrived
        HtmlError,     // 500 with an HTML page
        MalformedJson, // 200, JSON content type, broken JSON
        UntrustedTls,  // https with a self-signed certificate; answers like Delay if trusted
    };

    explicit MisbehavingServer(Mode mode, QObject *parent = nullptr);
    bool start();
    QString baseUrl(const QString &scheme = QStringLiteral("http")) const;

    int delayMs = 0;
    int status = 200;
    QByteArray body = "{\"ok\":true}";
    int connections = 0;
    // Every request head (request line and headers) exactly as it arrived.
    QList<QByteArray> requestHeads;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket);
    Mode m_mode;
};
