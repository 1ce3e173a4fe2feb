#include "fw/ui/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <unistd.h>

namespace fw {

namespace {

// A hand-over: the magic line, the length of the body (32 bits, big-endian) and the body,
// the paths in UTF-8 each ended by a zero byte. The running program answers one ACK byte.
const QByteArray kMagic = QByteArrayLiteral("QXOPEN1\n");
// The 8 bytes of kMagic plus the 4 of the length; it has to follow any change of kMagic.
constexpr int kHeaderSize = 8 + 4;
constexpr quint32 kMaxBody = 1u << 20;
constexpr char kAck = 0x06;
constexpr int kStalledClientMs = 5000;

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), m_name(name.isEmpty() ? defaultName() : std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultName() {
    // The runtime folder is the user's login; the display is the desktop session on it, and
    // a settings folder of its own makes a program of its own. Hashed, as a socket path is
    // short.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    QString session = QStringLiteral("display=") + display;
    const QString config = qEnvironmentVariable("QUENDRIX_CONFIG_DIR");
    if (!config.isEmpty())
        session += QStringLiteral("\nconfig=") + QDir::cleanPath(QDir(config).absolutePath());
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(session.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/quendrix-%1.socket").arg(key);
    return QDir::tempPath() + QStringLiteral("/quendrix-%1-%2").arg(::getuid()).arg(key);
}

bool SingleInstance::sendToRunning(const QStringList& paths, int timeoutMs) {
    if (paths.isEmpty())
        return false;
    QByteArray body;
    for (const QString& p : paths) {
        body += QFileInfo(p).absoluteFilePath().toUtf8();
        body += '\0';
    }
    // The receiver drops a connection that announces a longer body, so such a list is refused
    // before connecting.
    if (quint32(body.size()) > kMaxBody)
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message = kMagic;
    char length[4];
    qToBigEndian(quint32(body.size()), length);
    message.append(length, 4);
    message += body;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer may have come in during the write wait, so look before waiting for more.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kAck;
}

bool SingleInstance::listen() {
    if (isListening())
        return true;
    {
        // Listening would replace the socket of a program that is running; ask first.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
    }
    QLocalServer::removeServer(m_name); // one left behind by a program that died
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Has to precede listen(), which creates the socket with these access rights.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    }
    return m_server->listen(m_name);
}

bool SingleInstance::isListening() const {
    return m_server && m_server->isListening();
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // With the socket as context, the timer goes when the socket does.
        QTimer::singleShot(kStalledClientMs, socket, [socket] { socket->abort(); });
        // Bytes may have arrived before readyRead was connected; this call picks them up.
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
    if (socket->property("qxDone").toBool() || socket->bytesAvailable() < kHeaderSize)
        return;
    const QByteArray header = socket->peek(kHeaderSize);
    if (!header.startsWith(kMagic)) {
        socket->abort();
        return;
    }
    const quint32 length = qFromBigEndian<quint32>(header.constData() + kMagic.size());
    if (length > kMaxBody) {
        socket->abort();
        return;
    }
    // Paths "/a" and "/b" make a body of 6 bytes, so nothing is consumed until 18 are there.
    if (socket->bytesAvailable() < kHeaderSize + qint64(length))
        return; // the rest is still on its way
    socket->read(kHeaderSize);
    const QByteArray body = socket->read(length);
    socket->setProperty("qxDone", true);
    QStringList paths;
    // The zero after the last path yields an empty final part, which is skipped.
    for (const QByteArray& part : body.split('\0'))
        if (!part.isEmpty())
            paths << QString::fromUtf8(part);
    // Answered before the signal, so slow slots do not keep the sender waiting.
    socket->putChar(kAck);
    socket->flush();
    if (!paths.isEmpty())
        emit filesReceived(paths);
}

} // namespace fw
