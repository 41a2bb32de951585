/*
 * Accepts connections on the local host and, depending on the mode, ignores the request, stays
 * silent, or answers it wrongly, late or over TLS. A socket passes through incomingConnection,
 * which sets up TLS where wanted, then through `serve`, which collects the request head, and last
 * through `answer`, which plays the fault. The public fields set the delayed answer and collect
 * what arrived; they are read when an answer is sent, so a test may change them between requests.
 */
#include "misbehaving_server.h"
#include "test_env.h"

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

MisbehavingServer::MisbehavingServer(Mode mode, QObject *parent) : QTcpServer(parent), m_mode(mode)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            ++connections;
            serve(socket);
        }
    });
}

void MisbehavingServer::incomingConnection(qintptr socketDescriptor)
{
    // SilentTls takes this plain path too: the client's opening handshake message simply meets a
    // socket that says nothing.
    if (m_mode != Mode::UntrustedTls) {
        QTcpServer::incomingConnection(socketDescriptor);
        return;
    }
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    QFile certificate(TestEnv::sourceDir() + QStringLiteral("/tests/support/tls/self_signed.crt"));
    QFile key(TestEnv::sourceDir() + QStringLiteral("/tests/support/tls/self_signed.key"));
    // Without them the handshake would fail for another reason and prove nothing.
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        qFatal("MisbehavingServer: the test certificate or key cannot be read");
    socket->setLocalCertificate(QSslCertificate(certificate.readAll()));
    socket->setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    // The client refusing the certificate ends the handshake with errors here too.
    connect(socket, &QSslSocket::sslErrors, socket, [] {});
    socket->startServerEncryption();
    // An override that makes its own socket has to queue it itself, or nextPendingConnection would
    // never hand it to `serve`. The handshake may still be running here; readyRead comes only with
    // decrypted data.
    addPendingConnection(socket);
}

// Port 0 lets the system pick a free port, so `baseUrl` is right only after this has succeeded.
bool MisbehavingServer::start() { return listen(QHostAddress::LocalHost, 0); }

QString MisbehavingServer::baseUrl(const QString &scheme) const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(serverPort());
}

void MisbehavingServer::serve(QTcpSocket *socket)
{
    if (m_mode == Mode::NeverRead || m_mode == Mode::SilentTls) {
        // With a buffer of one byte Qt stops taking data from the system, whose own buffers then
        // fill until the client can send no more. Without a limit Qt would go on reading in the
        // background. No disconnected handler is set, so the socket stays until the server is
        // destroyed.
        socket->setReadBufferSize(1);
        socket->setParent(this);
        return;
    }
    // Shared by the calls of the handler, since a head can arrive in several pieces.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        // One answer per connection: what follows the first head, such as the rest of a body, is
        // read but starts nothing.
        if (!buffer->contains("\r\n\r\n") || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        // The 4 keeps the blank line that ends the head; body bytes that came along are cut off.
        requestHeads << buffer->left(buffer->indexOf("\r\n\r\n") + 4);
        answer(socket);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void MisbehavingServer::answer(QTcpSocket *socket)
{
    // A negative `announced` means the true length of the payload; Truncated passes a larger one.
    auto reply = [socket](int status, const QByteArray &type, const QByteArray &payload, qint64 announced = -1) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type
            + "\r\nContent-Length: " + QByteArray::number(announced < 0 ? payload.size() : announced)
            + "\r\nConnection: close\r\n\r\n";
        socket->write(head + payload);
        socket->flush();
    };
    QPointer<QTcpSocket> guard(socket);
    switch (m_mode) {
    case Mode::Delay:
    case Mode::UntrustedTls:
        // The socket is the timer's context, so a client that leaves early takes the pending
        // answer with it.
        QTimer::singleShot(delayMs, socket, [=, this] {
            if (guard)
                reply(status, "application/json", body);
        });
        break;
    // Only Stall gets here, with its request recorded; `serve` has already returned for the other
    // two.
    case Mode::Stall:
    case Mode::NeverRead:
    case Mode::SilentTls:
        break;
    case Mode::Truncated:
        // The default body of 11 bytes is sent as its first 5 with a Content-Length of 111, so the
        // client is still waiting when the connection closes.
        reply(200, "application/json", body.left(body.size() / 2), body.size() + 100);
        QTimer::singleShot(20, socket, [guard] {
            if (guard)
                guard->disconnectFromHost();
        });
        break;
    case Mode::Reset:
        socket->abort();
        break;
    case Mode::HtmlError:
        reply(500, "text/html; charset=utf-8",
              "<!DOCTYPE html><html><head><title>500 Internal Server Error</title></head>"
              "<body><h1>Internal Server Error</h1></body></html>");
        break;
    case Mode::MalformedJson:
        reply(200, "application/json", "{\"content\": [1, 2,");
        break;
    }
}

#include "moc_misbehaving_server.cpp"
