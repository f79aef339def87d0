/*
 * Runs a TLS listener on a loopback port with a throwaway certificate. start() has openssl write a
 * key and certificate into the temporary folder, loads both into the server's TLS configuration
 * and only then listens; a step that fails leaves its reason in problem_. url() needs a successful
 * start(), since the port is unknown before.
 */
#include "tests/support/tls_test_server.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

TlsTestServer::TlsTestServer(QObject* parent) : QObject(parent)
{
    // Connections that fail their handshake are dropped; nothing else is read from them.
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several queued connections, so the queue is emptied until it
        // yields null.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool TlsTestServer::start()
{
    // A repeated call keeps the running server, with its port and certificate.
    if (server_.isListening()) return true;
    if (!QSslSocket::supportsSsl()) {
        problem_ = QStringLiteral("this Qt has no TLS backend");
        return false;
    }
    if (!dir_.isValid()) {
        problem_ = QStringLiteral("no temporary folder for the certificate");
        return false;
    }
    const QString keyPath = dir_.filePath(QStringLiteral("key.pem"));
    const QString certPath = dir_.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath, QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    // Also false when openssl cannot be started, hence errorString() beside its stderr in the
    // message.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        problem_ = QStringLiteral("openssl could not make a certificate (is it installed?): %1")
                       .arg(QString::fromLocal8Bit(openssl.readAllStandardError()) + openssl.errorString());
        return false;
    }
    QFile keyFile(keyPath);
    QFile certFile(certPath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) {
        problem_ = QStringLiteral("the certificate files cannot be read");
        return false;
    }
    // QSslKey must be told the algorithm; Ec matches the "ec" key requested above.
    const QSslKey key(&keyFile, QSsl::Ec);
    const QList<QSslCertificate> certs = QSslCertificate::fromDevice(&certFile);
    if (key.isNull() || certs.isEmpty()) {
        problem_ = QStringLiteral("the certificate made by openssl does not load");
        return false;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPrivateKey(key);
    config.setLocalCertificate(certs.first());
    // Clients are not asked for a certificate of their own.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(config);
    // Port 0 lets the system pick a free one, so servers running side by side do not collide.
    if (!server_.listen(QHostAddress::LocalHost, 0)) {
        problem_ = server_.errorString();
        return false;
    }
    return true;
}

QString TlsTestServer::url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}
