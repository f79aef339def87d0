/*
 * Serves canned HTTP answers on a loopback port, so that client code can be tested without a
 * network. Each connection collects its bytes in a buffer of its own until a whole request is in;
 * accept() then records the request and picks the answer. Paths that misbehave on purpose write to
 * the socket directly, next come the fixed answers in routes_ with their extra headers, and
 * route() handles the rest. It all runs on signals and timers, so the event loop of the server's
 * thread has to run while a client waits.
 */
#include "tests/support/http_test_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <memory>

namespace {

// Codes without an entry still get a phrase, so /status/418 starts with "HTTP/1.1 418 Status".
QByteArray reasonOf(int status)
{
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// An empty content type leaves the header out altogether, as /empty needs.
HttpTestServer::Response respond(int status, const QByteArray& contentType, const QByteArray& body)
{
    HttpTestServer::Response response;
    response.status = status;
    if (!contentType.isEmpty()) response.headers.append({"Content-Type", contentType});
    response.body = body;
    return response;
}

// The location may be a bare path, which the client resolves against the URL it asked for.
HttpTestServer::Response redirect(const QByteArray& location)
{
    HttpTestServer::Response response;
    response.status = 302;
    response.headers.append({"Location", location});
    return response;
}

}  // namespace

HttpTestServer::HttpTestServer(QObject* parent) : QObject(parent)
{
    connect(&server_, &QTcpServer::newConnection, this, &HttpTestServer::accept);
    listen();
}

// Port 0 lets the system choose a free port. A call while already listening returns true and keeps
// the current port.
bool HttpTestServer::listen() { return server_.isListening() || server_.listen(QHostAddress::LocalHost, 0); }

QString HttpTestServer::refusedUrl()
{
    // A port that was just free: bound, then let go, so nothing listens there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Has to be read before close(), since a server that is not listening reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/refused").arg(port);
}

void HttpTestServer::stream(QTcpSocket* socket)
{
    // Keeps the socket's buffer topped up with array elements until the client goes away.
    const QPointer<QTcpSocket> guard(socket);
    // As a child of the socket, the timer ends when the socket is deleted.
    auto* timer = new QTimer(socket);
    timer->setInterval(1);
    connect(timer, &QTimer::timeout, socket, [guard] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState) return;
        // Writing only while less than 1 MiB is waiting bounds the memory used for a slow client:
        // a chunk adds 65538 bytes at most once per tick. Its spaces and "0," continue the array
        // opened by the caller, which is never closed.
        if (guard->bytesToWrite() < (qint64{1} << 20)) guard->write(QByteArray(64 * 1024, ' ').append("0,"));
    });
    timer->start();
}

QString HttpTestServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

// Builds a valid JSON object of at least the given size. The loop stops after the item that
// reaches it, so the result is somewhat longer; for 11 bytes or fewer the opening text is already
// enough and the list stays empty.
QByteArray HttpTestServer::bigJson(qint64 bytes)
{
    QByteArray out;
    out.reserve(bytes + 256);
    out.append("{\"items\": [");
    for (qint64 i = 0; out.size() < bytes; ++i) {
        if (i > 0) out.append(", ");
        out.append(QStringLiteral("{\"id\": %1, \"name\": \"item \\u00e9 %1\", \"price\": %2, \"tags\": [\"a\", "
                                  "\"b\"], \"ok\": true, \"none\": null}")
                       .arg(i)
                       .arg(double(i) / 8.0 + 0.5)
                       .toUtf8());
    }
    out.append("], \"count\": 1}");
    return out;
}

void HttpTestServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // A request may arrive in several pieces, so the bytes must outlive a single readyRead.
        // The handler holds the shared pointer, which ties the buffer to the connection.
        auto buffer = std::make_shared<QByteArray>();
        // Deletion waits for the event loop, so a handler that closes the socket can still finish.
        // It also ends the timers parented to the socket.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            // The header is still incomplete; the next readyRead tries again with more bytes.
            if (headerEnd < 0) return;
            Request request;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            // "GET /json?x=1 HTTP/1.1" gives method GET and target /json?x=1. value() returns an
            // empty string for a missing part instead of failing.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                // Lines without a colon or a name are skipped. Names are stored in lower case, so
                // lookups must use lower case, and a repeated header keeps its last value.
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
            }
            // A missing header reads as 0, so such a request is complete as soon as its header
            // ends.
            const qsizetype length = request.headers["content-length"].toLongLong();
            // The 4 is the blank line's "\r\n\r\n": with the header ending at 80 and a body of 10,
            // 94 bytes must be in.
            if (buffer->size() < headerEnd + 4 + length) return;
            request.body = buffer->mid(headerEnd + 4, length);
            buffer->clear();
            // Recorded before the answer is chosen, so requests to paths that never finish are
            // listed as well.
            requests_.append(request);
            const qsizetype query = request.target.indexOf('?');
            // Special and fixed paths are matched without the query, while the recorded target
            // keeps it.
            const QByteArray path = query < 0 ? request.target : request.target.first(query);
            if (path == "/endless") {
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n\r\n[");
                stream(socket);
                return;
            }
            // 2147483648 is one more than a signed 32-bit integer can hold.
            if (path == "/two-gigabytes") {
                // Announces its true length, 2 GiB, and sends it until the client goes away.
                socket->write(
                    "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n"
                    "Content-Length: 2147483648\r\n\r\n[");
                stream(socket);
                return;
            }
            if (path == "/drip") {
                // One byte of a 100-byte body every 300 ms.
                socket->write(
                    "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n"
                    "Content-Length: 100\r\n\r\n");
                // At this pace the promised body takes about 30 s, though the line is never silent
                // for long.
                const QPointer<QTcpSocket> guard(socket);
                auto* timer = new QTimer(socket);
                timer->setInterval(300);
                connect(timer, &QTimer::timeout, socket, [guard] {
                    if (guard && guard->state() == QAbstractSocket::ConnectedState) guard->write(" ");
                });
                timer->start();
                return;
            }
            if (path == "/reset") {
                // Promises 100000 bytes, sends 1000 and drops the connection.
                socket->write(
                    "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n"
                    "Content-Length: 100000\r\n\r\n[" +
                    QByteArray(999, ' '));
                // abort() throws away unsent data, so the bytes are handed to the system first.
                socket->flush();
                socket->abort();
                return;
            }
            if (path == "/lying-length") {
                // Promises 100000000000 bytes but sends ten. disconnectFromHost() lets those ten
                // go out before it closes.
                socket->write(
                    "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n"
                    "Content-Length: 100000000000\r\n\r\n{\"a\":1234}");
                socket->disconnectFromHost();
                return;
            }
            int delayMs = 0;
            Response response;
            // Looked up before route(), so a fixed answer can replace a built-in path such as
            // /json.
            if (const auto fixed = routes_.find(path); fixed != routes_.end()) {
                response = respond(fixed->second.status, fixed->second.contentType, fixed->second.body);
                delayMs = fixed->second.delayMs;
                if (const auto extra = routeHeaders_.find(path); extra != routeHeaders_.end())
                    response.headers += extra->second;
            } else {
                response = route(request);
            }
            QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonOf(response.status) +
                              "\r\nConnection: close\r\n";
            for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
            // A 204 answer has no body, so it gives no length either.
            if (response.status != 204) head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            head += "\r\n";
            const QPointer<QTcpSocket> guard(socket);
            // A HEAD answer names the body's length but carries none.
            if (request.method == "HEAD") response.body.clear();
            // Holds copies of head and body, because a delayed answer runs after this handler has
            // returned.
            auto answer = [guard, head, body = response.body] {
                if (!guard) return;
                guard->write(head);
                guard->write(body);
                guard->disconnectFromHost();
            };
            // With the socket as context, a delayed answer is dropped if the socket is deleted
            // first.
            if (delayMs > 0)
                QTimer::singleShot(delayMs, socket, answer);
            else
                answer();
        });
    }
}

HttpTestServer::Response HttpTestServer::route(const Request& request) const
{
    // The made-up host turns the target into a full URL, so that QUrl can separate path and query.
    const QUrl target(QString::fromUtf8("http://x" + request.target));
    const QString path = target.path();
    if (path == QLatin1String("/json"))
        return respond(200, "application/json; charset=utf-8", R"({"a": 1, "b": [1, 2.50, 1e2], "s": "\u00e9\n\/"})");
    if (path == QLatin1String("/plusjson")) return respond(200, "application/vnd.api+json", "[1, 2]");
    if (path == QLatin1String("/text")) return respond(200, "text/plain", "hello");
    if (path == QLatin1String("/empty")) return respond(204, {}, {});
    if (path.startsWith(QLatin1String("/status/")))
        return respond(path.mid(8).toInt(), "application/json", R"({"error": true})");
    // /redirect/3 leads through 2 and 1 to 0, which answers 200: three redirects in all. The
    // number starts after the ten characters of the prefix.
    if (path.startsWith(QLatin1String("/redirect/"))) {
        const int left = path.mid(10).toInt();
        if (left <= 0) return respond(200, "application/json", R"({"done": true})");
        return redirect("/redirect/" + QByteArray::number(left - 1));
    }
    if (path == QLatin1String("/loop")) return redirect("/loop");
    if (path == QLatin1String("/badjson")) return respond(200, "application/json", "{\"a\": 1,");
    // 0xFF never occurs in UTF-8, and E2 82 is a three-byte character cut short. The literal is
    // split because the "b" would otherwise be read as a hex digit of \xff.
    if (path == QLatin1String("/badutf8"))
        return respond(200, "text/plain",
                       "a\xff"
                       "b\xe2\x82");
    if (path == QLatin1String("/echo")) {
        // Keeps the members in the order they are added. dump() throws on strings that are not
        // UTF-8, so the body sent here must be UTF-8.
        nlohmann::ordered_json echo;
        echo["method"] = request.method.toStdString();
        echo["body"] = request.body.toStdString();
        const auto type = request.headers.find("content-type");
        echo["contentType"] = type == request.headers.end() ? "" : type->second.toStdString();
        return respond(200, "application/json", QByteArray::fromStdString(echo.dump()));
    }
    if (path == QLatin1String("/echo-all")) {
        nlohmann::ordered_json echo;
        echo["method"] = request.method.toStdString();
        echo["target"] = request.target.toStdString();
        auto headers = nlohmann::ordered_json::object();
        for (const auto& [name, value] : request.headers) headers[name.toStdString()] = value.toStdString();
        echo["headers"] = std::move(headers);
        echo["body"] = request.body.toStdString();
        return respond(200, "application/json", QByteArray::fromStdString(echo.dump()));
    }
    if (path == QLatin1String("/deep")) {
        // depth=3 gives [[[]]]; a missing depth reads as 0 and gives an empty body.
        const int depth = QUrlQuery(target).queryItemValue(QStringLiteral("depth")).toInt();
        return respond(200, "application/json", QByteArray(depth, '[') + QByteArray(depth, ']'));
    }
    if (path == QLatin1String("/headers")) {
        Response response = respond(200, "application/json", "{}");
        // These come on top of Content-Type: count=2 adds X-Header-0 and X-Header-1.
        const int count = QUrlQuery(target).queryItemValue(QStringLiteral("count")).toInt();
        for (int i = 0; i < count; ++i)
            response.headers.append({"X-Header-" + QByteArray::number(i), "value " + QByteArray::number(i)});
        return response;
    }
    if (path == QLatin1String("/big")) {
        const qint64 bytes = QUrlQuery(target).queryItemValue(QStringLiteral("bytes")).toLongLong();
        return respond(200, "application/json", bigJson(bytes));
    }
    return respond(404, "text/plain", "no such route");
}
