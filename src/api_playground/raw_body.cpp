#include "src/api_playground/raw_body.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QThreadPool>

#include <mutex>
#include <utility>

// A body on its way to (or in) a temporary file. The file goes with the last copy of the body.
struct RawBody::Kept {
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    explicit Kept(QByteArray data) : bytes(std::move(data)), size(bytes.size()) {}
    ~Kept()
    {
        if (!path.isEmpty()) QFile::remove(path);
    }

    mutable std::mutex mutex;
    QByteArray bytes;  // null once the file holds them
    QString path;
    const qint64 size;
};

RawBody::RawBody(QByteArray bytes) : bytes_(std::move(bytes)) {}

RawBody RawBody::keep(QByteArray bytes)
{
    if (bytes.size() < kFileBytes) return RawBody(std::move(bytes));
    RawBody body;
    body.kept_ = std::make_shared<Kept>(std::move(bytes));
    QThreadPool::globalInstance()->start([body] { body.moveToFile(); });
    return body;
}

void RawBody::moveToFile() const
{
    QByteArray data;
    {
        const std::lock_guard<std::mutex> lock(kept_->mutex);
        data = kept_->bytes;
    }
    // Nobody else holds the body any more: there is nothing to keep.
    if (kept_.use_count() <= 1) return;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/korvane-response-XXXXXX.raw"));
    file.setAutoRemove(false);
    if (!file.open()) return;
    const bool written = file.write(data) == data.size() && file.flush();
    file.close();
    if (!written) {
        file.remove();
        return;
    }
    const std::lock_guard<std::mutex> lock(kept_->mutex);
    kept_->path = file.fileName();
    kept_->bytes = QByteArray();
}

qint64 RawBody::size() const { return kept_ ? kept_->size : bytes_.size(); }

QByteArray RawBody::bytes() const
{
    if (!kept_) return bytes_;
    QString path;
    {
        const std::lock_guard<std::mutex> lock(kept_->mutex);
        if (kept_->path.isEmpty()) return kept_->bytes;
        path = kept_->path;
    }
    // The file stays while this copy of the body lives, so it cannot go during the read.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray data = file.readAll();
    return data.size() == kept_->size ? data : QByteArray();
}

bool RawBody::isInFile() const
{
    if (!kept_) return false;
    const std::lock_guard<std::mutex> lock(kept_->mutex);
    return !kept_->path.isEmpty();
}

bool RawBody::sameAs(const RawBody& other) const
{
    if (kept_ || other.kept_) return kept_ == other.kept_;
    return (bytes_.constData() == other.bytes_.constData() && bytes_.size() == other.bytes_.size()) ||
           bytes_ == other.bytes_;
}
