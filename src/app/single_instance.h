#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>

// One running window per user. The first start holds a lock file and listens on a local socket; a later start
// finds the lock held, asks the holder over the socket to come to the front and then ends. A copy that crashed
// leaves a lock whose process is gone, which the next start takes over, clearing the socket it left behind.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Role {
        Primary,     // this process shows the window and answers later starts
        HandedOver,  // a running copy was asked to come to the front; this process should end
        Alone,       // a copy holds the lock but does not answer: run on without taking part
    };

    // `name` tells the program apart (tests give names of their own); the user is added to it.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides the role. `meanwhile` (building the window, say) runs while the lock file is taken, which waits
    // for the disk; it is skipped when a running copy answers straight away.
    Role start(const std::function<void()>& meanwhile = {});

    // The primary copy starts answering later starts; kept apart from start() so that it can wait until the
    // window is on screen (a later start meanwhile finds the lock held and keeps asking for a while).
    bool answerLaterStarts();

    // The key that local sockets and the lock file of this user go by.
    static QString keyForUser(const QString& name);

signals:
    // A later start asked for the window; emitted on the UI thread of the primary copy.
    void activationRequested();

private:
    bool askRunningCopy() const;

    QString key_;
    QLockFile lock_;
    QObject* server_ = nullptr;  // listening for later starts
};
