#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace fw {

// One running program per desktop session: a second start hands its files to the first over a local
// socket and ends. The first start listens; a socket left behind by a program that died is
// cleared, one that answers is never taken over.
//
//     fw::SingleInstance instance;
//     if (!files.isEmpty() && instance.sendToRunning(files)) return 0;
//     instance.listen();
//     connect(&instance, &fw::SingleInstance::filesReceived, ...);
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: a socket name or full path; defaultName() when empty.
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Per desktop session: "$XDG_RUNTIME_DIR/quendrix-<key>.socket" when that folder
    // exists, else "quendrix-<uid>-<key>" in the temporary folder; the key stands for the
    // display ($WAYLAND_DISPLAY, else $DISPLAY) and, when $QUENDRIX_CONFIG_DIR is set, the
    // settings folder it names.
    static QString defaultName();
    const QString& name() const { return m_name; }

    // Hands paths (relative ones made absolute against this process's current folder) to
    // the running program and waits up to timeoutMs for it to confirm. True only when it
    // confirmed; false when none runs or it did not answer in time.
    bool sendToRunning(const QStringList& paths, int timeoutMs = 3000);

    // Starts listening, only for this user. False when another program already listens or
    // the socket cannot be made.
    bool listen();
    bool isListening() const;

signals:
    // The paths a later start handed over, in its order.
    void filesReceived(const QStringList& paths);

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace fw
