#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The quick way to the compact text of a JSON body: white space between tokens dropped, strings copied as they
// are when they are already escaped the one way the decoder escapes them, numbers written as the decoder writes
// them. Byte for byte what parsing and writing back gives, without parsing into values. Gives nothing when it
// cannot be sure of that (another escape, a number out of range, anything invalid): the parser then does the
// work, and words any error.
class CanonicalCompactor final {
public:
    static std::optional<QByteArray> compact(QByteArrayView json);
};
