#pragma once

#include <QString>

#include <functional>

class QObject;

// The local socket over which a later start asks the running copy to come to the front (see SingleInstance,
// which decides who asks and who answers). It needs the network library, so it lives with the tools.
class InstanceChannel {
public:
    // Asks the copy listening under `key` to come to the front; true once the request was delivered.
    static bool ask(const QString& key);

    // Listens under `key` until `parent` goes; `onRequest` runs on the UI thread for each request. Returns the
    // listening object, or none with `error` set.
    static QObject* listen(const QString& key, QObject* parent, std::function<void()> onRequest, QString* error);
};
