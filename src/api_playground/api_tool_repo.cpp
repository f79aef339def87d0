#include "src/api_playground/api_tool_repo.h"

#include "src/api_playground/api_response.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <limits>
#include <memory>
#include <utility>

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

// One request on its way: the body as it arrives and where the result goes.
struct Transfer {
    QByteArray body;
    bool finished = false;
    bool drainQueued = false;
    bool completed = false;
    bool hasContext = false;
    QPointer<QObject> context;
    ApiToolRepo::Callback onDone;
};

// Copying into fresh memory costs a page fault per 4 KiB, which adds up to long pauses for a large body;
// a bounded slice per turn of the event loop keeps the window responsive while a body streams in.
constexpr qint64 drainSlice = qint64{1} << 20;

void complete(QNetworkReply* reply, const std::shared_ptr<Transfer>& transfer)
{
    transfer->completed = true;
    reply->deleteLater();
    ApiResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || result.status < 200 || result.status > 299) {
        result.error = result.status != 0 && reply->error() != QNetworkReply::TooManyRedirectsError
                           ? QStringLiteral("HTTP status %1").arg(result.status)
                           : reply->errorString();
        transfer->body = QByteArray();
        deliver(transfer->hasContext, transfer->context, std::move(transfer->onDone), std::move(result));
        return;
    }
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    QByteArray body = std::move(transfer->body);
    transfer->body = QByteArray();
    // Decoding and re-encoding a large answer takes long enough to freeze the window, so it runs on a
    // worker; the result comes back through a relay object that lives on this thread until delivery.
    auto* relay = new QObject();
    QThreadPool::globalInstance()->start([relay, body = std::move(body), contentType, result,
                                          hasContext = transfer->hasContext, guard = transfer->context,
                                          onDone = std::move(transfer->onDone)]() mutable {
        api_response::Encoded encoded = api_response::encodeBody(std::move(body), contentType);
        body = QByteArray();
        QMetaObject::invokeMethod(
            relay,
            [relay, encoded = std::move(encoded), result, hasContext, guard, onDone = std::move(onDone)]() mutable {
                relay->deleteLater();
                result.ok = encoded.ok;
                if (encoded.ok)
                    result.data = std::move(encoded.text);
                else
                    result.error = QStringLiteral("the body claims to be JSON but is not: %1").arg(encoded.error);
                if ((!hasContext || guard) && onDone) onDone(result);
            },
            Qt::QueuedConnection);
    });
}

void drain(QNetworkReply* reply, const std::shared_ptr<Transfer>& transfer)
{
    if (transfer->completed) return;
    qint64 budget = drainSlice;
    while (budget > 0 && reply->bytesAvailable() > 0) {
        const qint64 want = std::min(budget, reply->bytesAvailable());
        QByteArray& body = transfer->body;
        const qsizetype at = body.size();
        body.resize(at + qsizetype(want));
        const qint64 got = reply->read(body.data() + at, want);
        body.resize(at + qsizetype(std::max<qint64>(got, 0)));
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

ApiToolRepo::ApiToolRepo() = default;

ApiToolRepo::~ApiToolRepo()
{
    if (client_) client_->deleteLater();
}

QNetworkAccessManager& ApiToolRepo::client()
{
    if (!client_) {
        client_ = new QNetworkAccessManager(QCoreApplication::instance());
        client_->setTransferTimeout(0);
    }
    return *client_;
}

void ApiToolRepo::getRequest(const QString& url, QObject* context, Callback onDone)
{
    sendRequest(RequestType::get, url, QString(), context, std::move(onDone));
}

void ApiToolRepo::sendRequest(RequestType type, const QString& url, const QString& body, QObject* context,
                              Callback onDone)
{
    const bool hasContext = context != nullptr;
    const QPointer<QObject> guard(context);
    const QUrl address(url, QUrl::TolerantMode);
    if (const QString problem = urlProblem(url, address); !problem.isEmpty()) {
        ApiResult failed;
        failed.error = problem;
        deliver(hasContext, guard, std::move(onDone), std::move(failed));
        return;
    }

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setTransferTimeout(0);

    QNetworkReply* reply = nullptr;
    if (type == RequestType::get) {
        reply = client().get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QByteArray payload = body.toUtf8();
        switch (type) {
            case RequestType::post:
                reply = client().post(request, payload);
                break;
            case RequestType::patch:
                reply = client().sendCustomRequest(request, QByteArrayLiteral("PATCH"), payload);
                break;
            default:
                reply = client().sendCustomRequest(request, QByteArrayLiteral("DELETE"), payload);
                break;
        }
    }

    auto transfer = std::make_shared<Transfer>();
    transfer->hasContext = hasContext;
    transfer->context = guard;
    transfer->onDone = std::move(onDone);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer] {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > transfer->body.capacity() && length < std::numeric_limits<qsizetype>::max() / 2)
            transfer->body.reserve(qsizetype(length));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer] { drain(reply, transfer); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, transfer] {
        transfer->finished = true;
        drain(reply, transfer);
    });
}
