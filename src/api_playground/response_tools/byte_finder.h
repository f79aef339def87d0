#pragma once

#include "platform/async/cancel_token.h"

#include <QByteArray>

#include <array>

// Finds a word in a large text: Horspool's search over bytes with one skip table, built once per word and
// used for every match of a count. Without match case, ASCII letters are compared folded; whole word
// wants no letter, digit, '_' or non-ASCII byte on either side. Safe to use from a worker thread.
class ByteFinder final {
public:
    ByteFinder(QByteArray needle, bool matchCase, bool wholeWord);

    qsizetype needleSize() const { return needle_.size(); }
    // The first match at or after `from`; -1 when there is none (or the token says stop).
    qsizetype find(const QByteArray& hay, qsizetype from, const async::CancelToken& token) const;

private:
    // The first candidate in [first, last) regardless of word bounds, or `last`.
    const char* search(const char* first, const char* last) const;

    QByteArray needle_;  // folded when the case does not matter
    bool wholeWord_;
    std::array<unsigned char, 256> fold_{};
    std::array<qsizetype, 256> skip_{};
};
