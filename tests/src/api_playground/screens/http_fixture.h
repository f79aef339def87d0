#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

// A small HTTP/1.1 server on 127.0.0.1 for the tests: each path answers with a fixed status, content type
// and body, optionally after a delay; the connection closes after each answer.
class HttpFixture final : public QObject {
public:
    struct Route {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        int delayMs = 0;
    };

    explicit HttpFixture(QObject* parent = nullptr);

    bool isListening() const { return server_.isListening(); }
    void route(const QByteArray& path, Route answer) { routes_.insert(path, std::move(answer)); }
    QString url(const QByteArray& path) const;
    int requestCount() const { return requests_; }
    QByteArray lastMethod() const { return lastMethod_; }

private:
    void serve(class QTcpSocket* socket);

    QTcpServer server_;
    QHash<QByteArray, Route> routes_;
    int requests_ = 0;
    QByteArray lastMethod_;
};
