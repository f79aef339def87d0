#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <map>
#include <utility>

// A small HTTP/1.1 server on 127.0.0.1 for the sending tests and benchmarks. One request per connection
// (it answers with "Connection: close"). Its routes:
//   /json, /plusjson, /text, /empty (204), /status/N, /redirect/N (N hops, then JSON), /loop,
//   /badjson, /badutf8, /echo (method, body and content type back as JSON), /big?bytes=N (a JSON object of
//   about N bytes).
class HttpTestServer final : public QObject {
public:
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

    explicit HttpTestServer(QObject* parent = nullptr);

    bool listen();
    quint16 port() const { return server_.serverPort(); }
    QString url(const QString& path) const;
    const QList<Request>& requests() const { return requests_; }

    // A JSON object of about `bytes` bytes: an array of small records with strings, numbers and nesting.
    static QByteArray bigJson(qint64 bytes);

private:
    void accept();
    Response route(const Request& request) const;

    QTcpServer server_;
    QList<Request> requests_;
};
