/*
 * Answers HTTP requests on the local machine with prepared routes. A new connection is handed to
 * serve(), which gathers bytes until the header is complete, looks up the path, and writes the
 * answer at once or after the route's delay. It also counts the requests and keeps the last method
 * for the tests to read.
 */
#include "http_fixture.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace {
QByteArray reason(int status)
{
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}
}  // namespace

HttpFixture::HttpFixture(QObject* parent) : QObject(parent)
{
    // Port 0 lets the system pick a free one; url() reads it back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpFixture::url(const QByteArray& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QString::fromLatin1(path));
}

void HttpFixture::serve(QTcpSocket* socket)
{
    // A request may arrive in pieces. The part read so far waits in a property of the socket until
    // the blank line comes.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("request", request);
        return;
    }
    // Only the request line matters; a body sent with it is ignored.
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    socket->setProperty("request", QByteArray());
    // Without this, body bytes arriving later would call serve() again.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    ++requests_;
    lastMethod_ = line.value(0);
    const QByteArray path = line.value(1);
    const Route answer = routes_.value(path, Route{404, "text/plain", "no such path"});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    // Captures copies, because a delayed answer runs after serve() has returned.
    auto respond = [socket, head, body = answer.body] {
        socket->write(head);
        socket->write(body);
        socket->disconnectFromHost();
    };
    if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, socket, respond);
    else
        respond();
}
