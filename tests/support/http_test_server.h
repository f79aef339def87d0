#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <map>
#include <utility>

// The one loopback HTTP/1.1 server of the tests and benchmarks, on 127.0.0.1. One request per connection
// (it answers with "Connection: close"). Its built-in routes:
//   /json, /plusjson, /text, /empty (204), /status/N, /redirect/N (N hops, then JSON), /loop,
//   /badjson, /badutf8, /echo (method, body and content type back as JSON), /big?bytes=N (a JSON object of
//   about N bytes), /lying-length (claims a body of 100000000000 bytes, sends 10 and closes),
//   /endless (a JSON array that streams until the client goes away), /echo-all (method, target, every
//   header (names lower-cased) and body back as JSON), /headers?count=N (N extra headers "X-Header-i"),
//   /two-gigabytes (a JSON array that says it is 2 GiB long and streams until the client goes away),
//   /drip (a byte every 300 ms), /reset (drops the connection mid-body), /deep?depth=N (N nested arrays).
// Fixed routes added with route() take precedence, and may answer after a delay.
class HttpTestServer final : public QObject {
public:
    struct Route {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        int delayMs = 0;
    };

    struct Request {
        QByteArray method;
        QByteArray target;
        std::map<QByteArray, QByteArray> headers;  // names lower-cased
        QByteArray body;
    };
    struct Response {
        int status = 200;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };

    // Starts listening at once; isListening() tells whether it could.
    explicit HttpTestServer(QObject* parent = nullptr);

    bool listen();
    bool isListening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    QString url(const QString& path) const;
    QString url(const char* path) const { return url(QString::fromUtf8(path)); }
    const QList<Request>& requests() const { return requests_; }
    int requestCount() const { return int(requests_.size()); }
    QByteArray lastMethod() const { return requests_.isEmpty() ? QByteArray() : requests_.last().method; }

    // `path` (without query) answers with `answer` from now on.
    void route(const QByteArray& path, Route answer) { routes_[path] = std::move(answer); }
    // Extra headers for the fixed route of `path`.
    void routeHeaders(const QByteArray& path, QList<std::pair<QByteArray, QByteArray>> headers)
    {
        routeHeaders_[path] = std::move(headers);
    }

    // A loopback URL on which nothing listens: a connection to it is refused.
    static QString refusedUrl();

    // A JSON object of about `bytes` bytes: an array of small records with strings, numbers and nesting.
    static QByteArray bigJson(qint64 bytes);

private:
    void accept();
    Response route(const Request& request) const;

    void stream(class QTcpSocket* socket);

    QTcpServer server_;
    QList<Request> requests_;
    std::map<QByteArray, Route> routes_;
    std::map<QByteArray, QList<std::pair<QByteArray, QByteArray>>> routeHeaders_;
};
