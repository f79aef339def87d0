#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstring>

#include "platform/memory/huge_pages.h"

// Appends bytes through a plain pointer into a buffer sized ahead, growing it by half when full: writing a text
// of many megabytes token by token costs a copy per token and no call into QByteArray.
class ByteWriter final {
public:
    explicit ByteWriter(qsizetype capacity)
    {
        buffer_.resize(std::max<qsizetype>(capacity, 64));
        memory::adviseHugePages(buffer_.data(), std::size_t(buffer_.size()));
        at_ = buffer_.data();
        end_ = at_ + buffer_.size();
    }

    void put(char c)
    {
        if (at_ == end_) grow(1);
        *at_++ = c;
    }
    void put(const char* text, qsizetype size)
    {
        if (end_ - at_ < size) grow(size);
        std::memcpy(at_, text, std::size_t(size));
        at_ += size;
    }
    void fill(char c, qsizetype count)
    {
        if (end_ - at_ < count) grow(count);
        std::memset(at_, c, std::size_t(count));
        at_ += count;
    }

    qsizetype size() const { return at_ - buffer_.constData(); }
    QByteArrayView view() const { return QByteArrayView(buffer_.constData(), size()); }
    void clear() { at_ = buffer_.data(); }
    QByteArray take()
    {
        buffer_.truncate(size());
        at_ = end_ = nullptr;
        return std::move(buffer_);
    }

private:
    void grow(qsizetype more)
    {
        const qsizetype used = size();
        buffer_.resize(std::max(buffer_.size() + buffer_.size() / 2, used + more));
        memory::adviseHugePages(buffer_.data() + used, std::size_t(buffer_.size() - used));
        at_ = buffer_.data() + used;
        end_ = buffer_.data() + buffer_.size();
    }

    QByteArray buffer_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};
