#pragma once

#include <QObject>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>

// A TLS server on 127.0.0.1 whose certificate is self-signed, made for it at start with the `openssl`
// command: a client that checks certificates fails its handshake. It never answers anything else.
class TlsTestServer final : public QObject {
public:
    explicit TlsTestServer(QObject* parent = nullptr);

    // Makes the key and certificate and starts listening; false, with problem() set, when it could not.
    bool start();
    QString problem() const { return problem_; }
    QString url(const QString& path) const;

private:
    QTemporaryDir dir_;
    QSslServer server_;
    QString problem_;
};
