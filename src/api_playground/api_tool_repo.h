#pragma once

#include "src/api_playground/request_type.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkAccessManager;

// The outcome of one HTTP exchange.
struct ApiResult {
    bool ok = false;
    QString error;    // why it failed: network error, status outside 200-299, bad URL, body not JSON
    int status = 0;   // the final HTTP status, 0 when none arrived
    QByteArray data;  // on success: the compact JSON encoding of the response's data (UTF-8)
};

// Sends requests through one HTTP client: redirects followed up to 5, no time-out, the URL exactly as
// typed. The body is decoded and re-encoded off the UI thread; the result arrives on the UI thread
// through the event loop, and is dropped when `context` is gone.
class ApiToolRepo final {
public:
    using Callback = std::function<void(const ApiResult&)>;

    ApiToolRepo();
    ~ApiToolRepo();
    ApiToolRepo(const ApiToolRepo&) = delete;
    ApiToolRepo& operator=(const ApiToolRepo&) = delete;

    // A GET with nothing of the program's own: no body, no content type, no extra headers.
    void getRequest(const QString& url, QObject* context, Callback onDone);

    // GET as above; POST, PATCH and DELETE carry `body` as UTF-8 with "Content-Type: application/json".
    void sendRequest(RequestType type, const QString& url, const QString& body, QObject* context, Callback onDone);

private:
    QNetworkAccessManager& client();

    // Owned by the application object, so it goes before the process tears down its statics.
    QPointer<QNetworkAccessManager> client_;
};
