#pragma once

#include "src/api_playground/raw_body.h"
#include "src/api_playground/request_options.h"
#include "src/api_playground/request_type.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QNetworkAccessManager;

// The outcome of one HTTP exchange.
struct ApiResult {
    bool ok = false;
    // Why it failed, in words for the screen: refused, host not found, TLS, too many redirects, an HTTP
    // status outside 200-299, a bad URL, a body that claims to be JSON but is not, cancelled, timed out.
    QString error;
    int status = 0;  // the final HTTP status, 0 when none arrived
    // The compact JSON encoding of the response's data (UTF-8): on success, and for an answer outside
    // 200-299 (its own body, a JSON string literal when it is not JSON); empty when no answer arrived.
    QByteArray data;
    // The body as it arrived, before decoding: what the response's raw view shows. Shares the bytes with `data`
    // when they are the same; a large body that differs waits in a temporary file.
    RawBody rawBody;
    QByteArray contentType;  // the answer's Content-Type, as sent
    // Whether an HTTP answer arrived (any status); the rest describes it.
    bool answered = false;
    QString reason;                                    // the reason phrase, as the server sent it
    qint64 elapsedMs = 0;                              // from sending to the last byte (or to the failure)
    qint64 bodyBytes = 0;                              // the body as it arrived, before decoding
    QList<std::pair<QByteArray, QByteArray>> headers;  // as they arrived, in order, duplicates kept
};

// One request on its way. Dropping the handle does not stop the request; `cancel` does.
class ApiRequest final {
public:
    // Stops the transfer at once and frees what it had received. With a reason, the request ends with
    // that reason as its error; without one, nobody is called back.
    void cancel(const QString& reason = QString());
    bool isRunning() const { return running_; }
    // The repo's own: the request is over, nothing left to cancel.
    void finish();

private:
    friend class ApiToolRepo;
    std::function<void(const QString&)> cancel_;
    bool running_ = true;
};

// What one request may take.
struct ApiRequestLimits {
    // A response larger than this stops with a reason; 0 means none.
    qint64 maxResponseBytes = 0;
    // Milliseconds from sending to the end of the response; 0 means none.
    int timeoutMs = 0;
};

// Sends requests through one HTTP client: redirects followed up to 5, the URL exactly as typed, no
// time-out unless one is given. The body is decoded and re-encoded off the UI thread (platform/async);
// the result arrives on the UI thread through the event loop, and is dropped when `context` is gone.
class ApiToolRepo final {
public:
    using Callback = std::function<void(const ApiResult&)>;

    using Limits = ApiRequestLimits;

    ApiToolRepo();
    ~ApiToolRepo();
    ApiToolRepo(const ApiToolRepo&) = delete;
    ApiToolRepo& operator=(const ApiToolRepo&) = delete;

    // A GET with nothing of the program's own: no body, no content type, no extra headers.
    std::shared_ptr<ApiRequest> getRequest(const QString& url, QObject* context, Callback onDone);

    // GET as above, HEAD and OPTIONS likewise without a body; POST, PUT, PATCH and DELETE carry `body` as
    // UTF-8 with "Content-Type: application/json".
    // `options` adds the enabled headers (a repeated name sends its values joined by ", "), the
    // Authorization header of the auth settings, and picks the body: none, JSON as above, text
    // ("text/plain; charset=utf-8") or the form rows ("application/x-www-form-urlencoded").
    std::shared_ptr<ApiRequest> sendRequest(RequestType type, const QString& url, const QString& body, QObject* context,
                                            Callback onDone, ApiRequestLimits limits = ApiRequestLimits(),
                                            const RequestOptions& options = RequestOptions());

private:
    QNetworkAccessManager& client();

    // Owned by the application object, so it goes before the process tears down its statics.
    QPointer<QNetworkAccessManager> client_;
};
