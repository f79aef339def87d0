#pragma once

#include <QByteArray>
#include <QIODevice>

// A response body as it arrives, in one buffer. The buffer grows by doubling, through the C library's realloc,
// which for blocks this large moves the pages rather than copying them (glibc remaps them), so the body is never
// joined or copied once it has arrived: the buffer itself becomes the body. An announced length (a hint from the
// peer) only ever makes a step smaller, never larger, so no buffer is sized beyond what really arrived and
// a small bound.
class ReceivedBody final {
public:
    qint64 size() const { return bytes_.size(); }

    // The length the peer announced; -1 when none. Caps the growth steps, never sizes a buffer by itself.
    void setAnnouncedLength(qint64 length) { announced_ = length; }

    // Reads up to `bytes` from `device` at the end; returns what was read (0 or less when nothing was).
    qint64 readFrom(QIODevice& device, qint64 bytes);

    // The body; leaves this empty.
    QByteArray take();

    void clear();

    static constexpr qsizetype kFirstBytes = 64 * 1024;
    // How far beyond what arrived a step may reach, at most, when the peer's announced length says more is due.
    static constexpr qsizetype kLargestStepBytes = 64 * 1024 * 1024;

    // The capacity a buffer holding `held` bytes grows to so that `more` fit, given the announced length.
    static qsizetype nextCapacity(qsizetype held, qsizetype capacity, qsizetype more, qint64 announced);

private:
    QByteArray bytes_;
    qint64 announced_ = -1;
};
