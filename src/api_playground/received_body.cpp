#include "src/api_playground/received_body.h"

#include <algorithm>
#include <utility>

qsizetype ReceivedBody::nextCapacity(qsizetype held, qsizetype capacity, qsizetype more, qint64 announced)
{
    const qsizetype needed = held + more;
    if (needed <= capacity) return capacity;
    // Doubling what arrived keeps the number of steps small; a step never reaches further than kLargestStepBytes
    // past what is needed, however large the body claims to be.
    qsizetype next = std::max(needed, std::min(std::max(held * 2, kFirstBytes), needed + kLargestStepBytes));
    // The announced length, when it is smaller, is where the body should end: no room is kept beyond it. A wrong
    // announcement costs one more step.
    if (announced >= needed && announced < next) next = qsizetype(announced);
    return next;
}

qint64 ReceivedBody::readFrom(QIODevice& device, qint64 bytes)
{
    if (bytes <= 0) return 0;
    const qsizetype at = bytes_.size();
    const qsizetype capacity = nextCapacity(at, bytes_.capacity(), qsizetype(bytes), announced_);
    // Growing a buffer of its own hands it to realloc: no copy where the C library can move pages instead.
    if (capacity > bytes_.capacity()) bytes_.reserve(capacity);
    bytes_.resize(at + qsizetype(bytes));
    const qint64 got = device.read(bytes_.data() + at, bytes);
    bytes_.resize(at + qsizetype(std::max<qint64>(got, 0)));
    return got;
}

QByteArray ReceivedBody::take()
{
    QByteArray all = std::exchange(bytes_, QByteArray());
    // Room kept for more that never came goes back now.
    if (all.capacity() - all.size() > 64 * 1024) all.squeeze();
    clear();
    return all;
}

void ReceivedBody::clear()
{
    bytes_ = QByteArray();
    announced_ = -1;
}
