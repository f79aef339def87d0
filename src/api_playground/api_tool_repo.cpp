#include "src/api_playground/api_tool_repo.h"

#include "platform/async/background.h"
#include "src/api_playground/api_response.h"
#include "src/api_playground/raw_body.h"
#include "src/api_playground/received_body.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int maximumRedirects = 5;

// Delivers on the UI thread through the event loop, and only while the caller's context lives.
void deliver(bool hasContext, const QPointer<QObject>& context, ApiToolRepo::Callback onDone, ApiResult result)
{
    if (hasContext && !context) return;
    QObject* receiver = hasContext ? context.data() : QCoreApplication::instance();
    QTimer::singleShot(0, receiver, [hasContext, context, onDone = std::move(onDone), result = std::move(result)] {
        if ((!hasContext || context) && onDone) onDone(result);
    });
}

// The URL text goes out as typed: nothing is trimmed and no scheme is guessed, so anything but an
// absolute http or https address is refused.
QString urlProblem(const QString& text, const QUrl& url)
{
    if (text.isEmpty()) return QStringLiteral("the URL is empty");
    if (text.front().isSpace() || text.back().isSpace()) return QStringLiteral("the URL starts or ends with a space");
    if (!url.isValid()) return QStringLiteral("the URL is not valid: %1").arg(url.errorString());
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("the URL is not an absolute http or https address");
    if (url.host().isEmpty()) return QStringLiteral("the URL has no host");
    return {};
}

QString sizeText(qint64 bytes) { return QLocale::c().formattedDataSize(bytes, 0, QLocale::DataSizeSIFormat); }

// Why a reply failed, in a few words a user can act on.
QString failureReason(QNetworkReply* reply, int status)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::TooManyRedirectsError)
        return QStringLiteral("too many redirects (more than %1)").arg(maximumRedirects);
    if (status != 0 && (status < 200 || status > 299)) {
        const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        return phrase.isEmpty() ? QStringLiteral("HTTP status %1").arg(status)
                                : QStringLiteral("HTTP status %1 %2").arg(status).arg(phrase);
    }
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("connection refused by %1").arg(reply->url().authority());
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("host not found: %1").arg(reply->url().host());
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("the server closed the connection before answering");
        case QNetworkReply::TimeoutError:
            return QStringLiteral("the connection timed out");
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::UnknownNetworkError:
            if (reply->url().scheme() != QLatin1String("https")) return reply->errorString();
            return QStringLiteral("TLS failed: %1").arg(reply->errorString());
        default:
            return reply->errorString();
    }
}

// One request on its way: the body as it arrives and where the result goes.
struct Transfer {
    ReceivedBody body;
    bool finished = false;
    bool drainQueued = false;
    bool completed = false;
    bool hasContext = false;
    QPointer<QObject> context;
    QPointer<QNetworkReply> reply;
    ApiToolRepo::Callback onDone;
    ApiToolRepo::Limits limits;
    async::CancelToken token;
    std::weak_ptr<ApiRequest> handle;
    QElapsedTimer clock;
};

// Stops the transfer at once: the reply goes, what arrived is freed, and with a reason the caller hears it.
void stop(const std::shared_ptr<Transfer>& transfer, const QString& reason)
{
    if (transfer->completed) return;
    transfer->completed = true;
    transfer->token.cancel();
    if (auto handle = transfer->handle.lock()) handle->finish();
    transfer->body.clear();
    if (QNetworkReply* reply = transfer->reply) {
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    auto onDone = std::move(transfer->onDone);
    transfer->onDone = {};
    if (reason.isEmpty()) return;
    ApiResult result;
    result.error = reason;
    result.elapsedMs = transfer->clock.elapsed();
    deliver(transfer->hasContext, transfer->context, std::move(onDone), std::move(result));
}

// Copying into fresh memory costs a page fault per 4 KiB, which adds up to long pauses for a large body;
// a bounded slice per turn of the event loop keeps the window responsive while a body streams in.
constexpr qint64 drainSlice = qint64{1} << 20;

QString tooLarge(qint64 limit)
{
    return QStringLiteral("the response is larger than the limit of %1 (see Settings)").arg(sizeText(limit));
}

// A client whose connections Qt left stuck: new requests go to a fresh one, and this one goes once the
// requests still on their way through it are done, closing its connections.
constexpr const char* retiredProperty = "korvaneRetired";

void retire(QNetworkAccessManager* client)
{
    if (!client || client->property(retiredProperty).toBool()) return;
    client->setProperty(retiredProperty, true);
    auto* check = new QTimer(client);
    QObject::connect(check, &QTimer::timeout, client, [client] {
        if (client->findChildren<QNetworkReply*>().isEmpty()) client->deleteLater();
    });
    check->start(1000);
}

QString noHeaderFields()
{
    return QStringLiteral(
        "the answer's header fields could not be read: Qt's HTTP reader drops all of them when there are more "
        "than 100, so the answer was not read");
}

void complete(QNetworkReply* reply, const std::shared_ptr<Transfer>& transfer)
{
    transfer->completed = true;
    if (auto handle = transfer->handle.lock()) handle->finish();
    reply->deleteLater();
    ApiResult result;
    result.elapsedMs = transfer->clock.elapsed();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An answer is there when the exchange completed, whatever its status (Qt reports 4xx and 5xx as
    // content and server errors). A redirect loop or a connection cut mid-body leave nothing to show.
    const int code = int(reply->error());
    result.answered = result.status != 0 &&
                      (code == QNetworkReply::NoError || (code >= 201 && code < 300) || (code >= 401 && code < 500));
    const bool success = reply->error() == QNetworkReply::NoError && result.status >= 200 && result.status <= 299;
    if (!success) result.error = failureReason(reply, result.status);
    if (!result.answered) {
        transfer->body.clear();
        deliver(transfer->hasContext, transfer->context, std::move(transfer->onDone), std::move(result));
        return;
    }
    result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    for (const auto& [name, value] : reply->rawHeaderPairs()) result.headers.append({name, value});
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    ReceivedBody body = std::move(transfer->body);
    transfer->body.clear();
    result.bodyBytes = body.size();
    result.contentType = contentType;
    if (transfer->hasContext && !transfer->context) return;
    // Decoding and re-encoding a large answer takes long enough to freeze the window, so it runs on
    // a worker, and the result comes back on the UI thread while the context lives.
    struct Decoded {
        RawBody raw;
        api_response::Encoded encoded;
    };
    QObject* receiver = transfer->hasContext ? transfer->context.data() : QCoreApplication::instance();
    async::run(
        receiver,
        [pieces = std::move(body), contentType, success]() mutable {
            Decoded out;
            QByteArray raw = pieces.take();
            out.encoded = api_response::encodeBody(raw, contentType);
            // An error answer is shown whatever it holds: as text when it claims to be JSON and is not.
            if (!success) {
                if (!out.encoded.ok) out.encoded = api_response::encodeBody(raw, "text/plain");
                out.encoded.ok = true;
            }
            // Compact JSON comes back unchanged: keep one copy of it, not two. A body that differs is read only
            // for the raw view, so a large one waits in a file.
            if (out.encoded.ok && out.encoded.text == raw) {
                out.encoded.text = raw;
                out.raw = RawBody(std::move(raw));
            } else {
                out.raw = RawBody::keep(std::move(raw));
            }
            return out;
        },
        [result, success, onDone = std::move(transfer->onDone)](Decoded decoded) mutable {
            result.rawBody = std::move(decoded.raw);
            result.ok = success && decoded.encoded.ok;
            if (decoded.encoded.ok)
                result.data = std::move(decoded.encoded.text);
            else
                result.error = QStringLiteral("the body claims to be JSON but is not: %1").arg(decoded.encoded.error);
            if (onDone) onDone(result);
        },
        transfer->token);
}

void drain(QNetworkReply* reply, const std::shared_ptr<Transfer>& transfer)
{
    if (transfer->completed) return;
    qint64 budget = drainSlice;
    const qint64 limit = transfer->limits.maxResponseBytes;
    while (budget > 0 && reply->bytesAvailable() > 0) {
        const qint64 want = std::min(budget, reply->bytesAvailable());
        if (limit > 0 && transfer->body.size() + want > limit) {
            stop(transfer, tooLarge(limit));
            return;
        }
        // Grows with what really arrived: never from what the peer announced.
        const qint64 got = transfer->body.readFrom(*reply, want);
        if (got <= 0) break;
        budget -= got;
    }
    if (reply->bytesAvailable() > 0) {
        if (!transfer->drainQueued) {
            transfer->drainQueued = true;
            QTimer::singleShot(0, reply, [reply, transfer] {
                transfer->drainQueued = false;
                drain(reply, transfer);
            });
        }
        return;
    }
    if (transfer->finished) complete(reply, transfer);
}

}  // namespace

void ApiRequest::cancel(const QString& reason)
{
    if (!running_) return;
    running_ = false;
    if (auto cancel = std::exchange(cancel_, {})) cancel(reason);
}

void ApiRequest::finish()
{
    running_ = false;
    cancel_ = {};
}

ApiToolRepo::ApiToolRepo() = default;

ApiToolRepo::~ApiToolRepo()
{
    if (client_) client_->deleteLater();
}

QNetworkAccessManager& ApiToolRepo::client()
{
    if (!client_ || client_->property(retiredProperty).toBool()) {
        client_ = new QNetworkAccessManager(QCoreApplication::instance());
        client_->setTransferTimeout(0);
    }
    return *client_;
}

std::shared_ptr<ApiRequest> ApiToolRepo::getRequest(const QString& url, QObject* context, Callback onDone)
{
    return sendRequest(RequestType::get, url, QString(), context, std::move(onDone));
}

std::shared_ptr<ApiRequest> ApiToolRepo::sendRequest(RequestType type, const QString& url, const QString& body,
                                                     QObject* context, Callback onDone, Limits limits,
                                                     const RequestOptions& options)
{
    auto handle = std::make_shared<ApiRequest>();
    const bool hasContext = context != nullptr;
    const QPointer<QObject> guard(context);
    const QUrl address(url, QUrl::TolerantMode);
    if (const QString problem = urlProblem(url, address); !problem.isEmpty()) {
        handle->finish();
        ApiResult failed;
        failed.error = problem;
        deliver(hasContext, guard, std::move(onDone), std::move(failed));
        return handle;
    }

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setTransferTimeout(0);

    bool carriesBody = options.sendsBody(type);
    QByteArray payload;
    if (carriesBody) {
        switch (options.bodyKind) {
            case RequestOptions::BodyKind::none:
                break;
            case RequestOptions::BodyKind::json:
                request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
                payload = body.toUtf8();
                break;
            case RequestOptions::BodyKind::text:
                request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=utf-8"));
                payload = body.toUtf8();
                break;
            case RequestOptions::BodyKind::form:
                request.setHeader(QNetworkRequest::ContentTypeHeader,
                                  QByteArrayLiteral("application/x-www-form-urlencoded"));
                payload = options.formBody();
                break;
        }
    }
    // A GET with nothing to carry goes out as a plain GET, without a Content-Type.
    if (type == RequestType::get && payload.isEmpty()) {
        carriesBody = false;
        request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
    }
    // The user's headers come after ours, so theirs win; a name given twice goes out once, values joined.
    std::map<QByteArray, QByteArray> userHeaders;
    std::vector<QByteArray> order;
    for (const auto& row : options.headers) {
        const QByteArray name = row.name.trimmed().toLatin1();
        if (!row.enabled || name.isEmpty()) continue;
        const QByteArray key = name.toLower();
        auto [it, added] = userHeaders.try_emplace(key, row.value.toUtf8());
        if (added)
            order.push_back(name);
        else
            it->second += ", " + row.value.toUtf8();
    }
    for (const QByteArray& name : order) request.setRawHeader(name, userHeaders[name.toLower()]);
    if (const QByteArray authorization = options.authorization(); !authorization.isEmpty())
        request.setRawHeader(QByteArrayLiteral("Authorization"), authorization);

    QNetworkReply* reply = nullptr;
    if (type == RequestType::get && carriesBody) {
        reply = client().sendCustomRequest(request, QByteArrayLiteral("GET"), payload);
    } else if (type == RequestType::get) {
        reply = client().get(request);
    } else if (type == RequestType::head) {
        reply = client().head(request);
    } else if (type == RequestType::options) {
        reply = client().sendCustomRequest(request, QByteArrayLiteral("OPTIONS"));
    } else {
        switch (type) {
            case RequestType::post:
                reply = client().post(request, payload);
                break;
            case RequestType::patch:
                reply = client().sendCustomRequest(request, QByteArrayLiteral("PATCH"), payload);
                break;
            case RequestType::put:
                reply = client().put(request, payload);
                break;
            default:
                reply = client().sendCustomRequest(request, QByteArrayLiteral("DELETE"), payload);
                break;
        }
    }
    // Qt keeps at most this much unread in the reply; the rest waits in the socket, so the body is held once.
    reply->setReadBufferSize(4 * drainSlice);

    auto transfer = std::make_shared<Transfer>();
    transfer->hasContext = hasContext;
    transfer->context = guard;
    transfer->reply = reply;
    transfer->onDone = std::move(onDone);
    transfer->limits = limits;
    transfer->handle = handle;
    transfer->clock.start();
    handle->cancel_ = [weak = std::weak_ptr<Transfer>(transfer)](const QString& reason) {
        if (auto t = weak.lock()) stop(t, reason);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer] {
        // The announced length decides whether to stop early, and may keep the body's buffer from growing past
        // it; no buffer is ever sized from it alone.
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        transfer->body.setAnnouncedLength(known ? length : -1);
        const qint64 limit = transfer->limits.maxResponseBytes;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 0 && reply->rawHeaderPairs().isEmpty() &&
            !reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool()) {
            // Qt's HTTP/1 reader keeps at most 100 header fields and past that silently drops them all, the
            // length and transfer coding included: the body's end could no longer be found, and the answer
            // would wait for the server to close or show chunk markers as content. Aborted, such an answer
            // still holds its kept-alive connection, and six of them stop every later request to that host.
            retire(reply->manager());
            stop(transfer, noHeaderFields());
            return;
        }
        if (known && limit > 0 && length > limit && status >= 200 && status <= 299) stop(transfer, tooLarge(limit));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer] { drain(reply, transfer); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, transfer] {
        transfer->finished = true;
        drain(reply, transfer);
    });
    if (limits.timeoutMs > 0) {
        QTimer::singleShot(limits.timeoutMs, reply, [transfer, ms = limits.timeoutMs] {
            stop(transfer, QStringLiteral("no complete answer within %1 s (the tab's time-out)")
                               .arg(QLocale::c().toString(double(ms) / 1000.0, 'g', 4)));
        });
    }
    return handle;
}
