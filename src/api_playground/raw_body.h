#pragma once

#include <QByteArray>

#include <memory>

// The body of an answer as it arrived, for the raw view. Most bodies stay in memory, where they usually share
// their bytes with the compact text. A large body that differs from its compact text is moved to a temporary file
// on a worker once decoded, so the window does not hold a third copy of a big answer beside the compact text and
// the shown one; reading it back is then a file read, which the response panel does off the UI thread.
// Copies share one body; safe to read from any thread.
class RawBody final {
public:
    RawBody() = default;
    RawBody(QByteArray bytes);  // NOLINT(google-explicit-constructor): kept in memory, as a plain byte array would be

    // Bodies from this size on are moved to a file by keep().
    static constexpr qsizetype kFileBytes = 4 * 1024 * 1024;
    // A body that will be read rarely: in memory, and from kFileBytes on moved to a temporary file by a pool
    // thread, after which its memory goes. When the file cannot be written the body simply stays in memory.
    static RawBody keep(QByteArray bytes);

    qint64 size() const;
    bool isEmpty() const { return size() == 0; }
    // The bytes, read from the file when they were moved there (empty if that file could not be read back).
    QByteArray bytes() const;
    // Whether the body sits in a file now rather than in memory.
    bool isInFile() const;
    // The same body (a copy of this one), or equal bytes held in memory by both.
    bool sameAs(const RawBody& other) const;

private:
    struct Kept;
    void moveToFile() const;

    QByteArray bytes_;
    std::shared_ptr<Kept> kept_;
};
