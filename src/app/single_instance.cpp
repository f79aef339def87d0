#include "src/app/single_instance.h"

#include "src/app/console.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <thread>

namespace {

constexpr char kActivate[] = "activate\n";
constexpr char kDone[] = "done\n";

// A start that finds the lock held waits this long for the running copy to answer: that copy may itself have
// just started and not be listening yet.
constexpr int kAnswerWaitMs = 3000;

QString userName()
{
    // USERNAME on Windows, USER or LOGNAME elsewhere; the home folder tells users apart where none is set.
    for (const char* variable : {"USERNAME", "USER", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value;
    }
    return {};
}

}  // namespace

QString SingleInstance::keyForUser(const QString& name)
{
    // Hashed, so whatever the user's name or home folder holds, the key is a short, valid socket and file name.
    const QByteArray who = (userName() + QLatin1Char('\n') + QDir::homePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(who, QCryptographicHash::Sha256).toHex().left(16);
    return name + QLatin1Char('-') + QString::fromLatin1(hash);
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), key_(keyForUser(name)), lock_(QDir(QDir::tempPath()).filePath(key_ + QStringLiteral(".lock")))
{
    // Only a lock whose process is gone counts as stale: a copy that has run for days still holds it.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (server_) server_->close();
}

SingleInstance::Role SingleInstance::start(const std::function<void()>& meanwhile)
{
    // The usual later start: the running copy answers at once, and nothing of this one is built.
    if (askRunningCopy()) return Role::HandedOver;

    // Writing the lock file waits for the disk to confirm it; the caller's work goes on meanwhile.
    bool locked = false;
    std::thread locker([this, &locked] { locked = lock_.tryLock(0); });
    if (meanwhile) meanwhile();
    locker.join();

    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (true) {
        if (locked) return Role::Primary;
        if (lock_.error() != QLockFile::LockFailedError) {
            console::printErrorLine(QStringLiteral("Could not lock %1; running without checking for another window")
                                        .arg(QDir::toNativeSeparators(QDir::tempPath())));
            return Role::Alone;
        }
        // Held by a copy that is alive; it may have just started and not be listening yet.
        if (askRunningCopy()) return Role::HandedOver;
        if (deadline.hasExpired()) break;
        QThread::msleep(50);
        locked = lock_.tryLock(0);
    }
    console::printErrorLine(QStringLiteral("Another window holds the lock but does not answer; opening this one"));
    return Role::Alone;
}

bool SingleInstance::askRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (!socket.waitForConnected(500)) return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(1000)) return false;
    // Once written, the request is the running copy's to answer; waiting for its reply only keeps this process
    // until the window had its turn, and a copy that is busy a while still raises its window when it is free.
    while (!socket.canReadLine() && socket.waitForReadyRead(2000)) {
    }
    return true;
}

bool SingleInstance::answerLaterStarts()
{
    if (server_ || !lock_.isLocked()) return server_ != nullptr;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of this name can only be what a crashed copy left behind.
    QLocalServer::removeServer(key_);
    if (!server_->listen(key_)) {
        console::printErrorLine(QStringLiteral("Could not listen for later starts of the window (%1); "
                                               "they will open windows of their own")
                                    .arg(server_->errorString()));
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    // Anything but the one request is ignored: nothing another process sends runs anything here.
                    if (socket->readLine(64) == kActivate) {
                        emit activationRequested();
                        socket->write(kDone);
                        socket->flush();
                    }
                }
                // A peer that sends a long line without an end never fills our memory.
                if (socket->bytesAvailable() > 64) socket->abort();
            });
        }
    });
    return true;
}
