#include "src/app/tools/instance_channel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr char kActivate[] = "activate\n";
constexpr char kDone[] = "done\n";

}  // namespace

bool InstanceChannel::ask(const QString& key)
{
    QLocalSocket socket;
    socket.connectToServer(key);
    if (!socket.waitForConnected(500)) return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(1000)) return false;
    // Once written, the request is the running copy's to answer; waiting for its reply only keeps this process
    // until the window had its turn, and a copy that is busy a while still raises its window when it is free.
    while (!socket.canReadLine() && socket.waitForReadyRead(2000)) {
    }
    return true;
}

QObject* InstanceChannel::listen(const QString& key, QObject* parent, std::function<void()> onRequest, QString* error)
{
    auto* server = new QLocalServer(parent);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // The caller holds the lock, so a socket of this name can only be what a crashed copy left behind.
    QLocalServer::removeServer(key);
    if (!server->listen(key)) {
        if (error) *error = server->errorString();
        delete server;
        return nullptr;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onRequest = std::move(onRequest)] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onRequest] {
                while (socket->canReadLine()) {
                    // Anything but the one request is ignored: nothing another process sends runs anything here.
                    if (socket->readLine(64) == kActivate) {
                        onRequest();
                        socket->write(kDone);
                        socket->flush();
                    }
                }
                // A peer that sends a long line without an end never fills our memory.
                if (socket->bytesAvailable() > 64) socket->abort();
            });
        }
    });
    return server;
}
