#include "src/app/single_instance.h"

#include "src/app/console.h"
#include "src/app/tools/tools_api.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <thread>

namespace {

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

SingleInstance::~SingleInstance() { delete server_; }

SingleInstance::Role SingleInstance::start(const std::function<void()>& meanwhile)
{
    bool locked = false;
    qint64 holder = 0;
    QString host, application;
    if (lock_.getLockInfo(&holder, &host, &application)) {
        // A lock file: its copy is running, and answers at once (nothing of this one is built), or it ended without
        // removing the file, which taking the lock clears.
        locked = lock_.tryLock(0);
        if (!locked && lock_.error() == QLockFile::LockFailedError && askRunningCopy()) return Role::HandedOver;
        if (meanwhile) meanwhile();
    } else {
        // The usual first start. Writing the lock file waits for the disk to confirm it; the caller's work goes on
        // meanwhile, and the channel to other copies is not loaded before the window is on screen.
        std::thread locker([this, &locked] { locked = lock_.tryLock(0); });
        if (meanwhile) meanwhile();
        locker.join();
    }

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

bool SingleInstance::askRunningCopy() const { return toolsApi().askRunningCopy(key_); }

bool SingleInstance::answerLaterStarts()
{
    if (server_ || !lock_.isLocked()) return server_ != nullptr;
    QString error;
    server_ = toolsApi().listenForLaterStarts(
        key_, this, [this] { emit activationRequested(); }, &error);
    if (!server_) {
        console::printErrorLine(QStringLiteral("Could not listen for later starts of the window (%1); "
                                               "they will open windows of their own")
                                    .arg(error));
        return false;
    }
    return true;
}
