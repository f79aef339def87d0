#pragma once

#include <QByteArray>
#include <QIODevice>

#include <vector>

// A response body as it arrives, kept in pieces of a few megabytes: one buffer grown by doubling would copy
// all that arrived so far at every doubling, on the thread that reads the network, and keep up to twice the
// body's size meanwhile.
class ReceivedBody final {
public:
    qint64 size() const { return size_; }

    // Reads up to `bytes` from `device` at the end; returns what was read (0 or less when nothing was).
    qint64 readFrom(QIODevice& device, qint64 bytes);

    // The pieces joined into one buffer, each freed as soon as it is copied; leaves this empty.
    QByteArray take();

    void clear();

    static constexpr qsizetype kFirstPieceBytes = 64 * 1024;
    static constexpr qsizetype kLargestPieceBytes = 4 * 1024 * 1024;

private:
    std::vector<QByteArray> pieces_;
    qint64 size_ = 0;
};
