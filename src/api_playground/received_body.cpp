#include "src/api_playground/received_body.h"

#include <algorithm>
#include <utility>

qint64 ReceivedBody::readFrom(QIODevice& device, qint64 bytes)
{
    if (bytes <= 0) return 0;
    if (pieces_.empty() || pieces_.back().size() + bytes > pieces_.back().capacity()) {
        // Pieces double up to a few megabytes, so a small answer stays small and a big one is a few hundred
        // pieces. A read larger than a piece gets a piece of its own size.
        const qsizetype next =
            pieces_.empty() ? kFirstPieceBytes : std::min(pieces_.back().capacity() * 2, kLargestPieceBytes);
        QByteArray piece;
        piece.reserve(std::max(next, qsizetype(bytes)));
        pieces_.push_back(std::move(piece));
    }
    QByteArray& piece = pieces_.back();
    const qsizetype at = piece.size();
    piece.resize(at + qsizetype(bytes));
    const qint64 got = device.read(piece.data() + at, bytes);
    piece.resize(at + qsizetype(std::max<qint64>(got, 0)));
    if (got > 0) size_ += got;
    return got;
}

QByteArray ReceivedBody::take()
{
    QByteArray all;
    if (pieces_.size() == 1) {
        all = std::move(pieces_.front());
    } else if (!pieces_.empty()) {
        all.reserve(qsizetype(size_));
        for (QByteArray& piece : pieces_) {
            all.append(piece);
            piece = QByteArray();
        }
    }
    clear();
    return all;
}

void ReceivedBody::clear()
{
    pieces_.clear();
    size_ = 0;
}
