/*
 * Cuts overlong lines down to a prefix plus a note and maps positions in the result back to the
 * original text. The constructor does the cutting in one pass, storing for each cut line where it
 * starts in both texts. Those records come out in rising order, which the binary search behind
 * range lookups relies on.
 */
#include "platform/code_panel/shortened_text.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstring>

namespace code_panel {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

qsizetype countCharacters(const char* data, qsizetype bytes)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < bytes; ++i) count += isContinuationByte(data[i]) ? 0 : 1;
    return count;
}

}  // namespace

QByteArray ShortenedText::noteFor(qsizetype hiddenCharacters)
{
    // The locale is fixed so that the count is grouped with commas whatever the user's settings:
    // 15000 becomes 15,000.
    const QString count = QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(hiddenCharacters));
    return QStringLiteral(" \u2026 %1 more characters (full text kept for copy and save)").arg(count).toUtf8();
}

ShortenedText::ShortenedText(const QByteArray& full) : full_(full)
{
    const char* data = full_.constData();
    const qsizetype size = full_.size();
    qsizetype copied = 0;  // full text up to here is in shown_
    for (qsizetype lineStart = 0; lineStart < size;) {
        const auto* newline = static_cast<const char*>(std::memchr(data + lineStart, '\n', size_t(size - lineStart)));
        const qsizetype lineEnd = newline ? newline - data : size;
        if (lineEnd - lineStart > kLongLineBytes) {
            // Never cut inside a UTF-8 sequence.
            qsizetype kept = kShownLineBytes;
            while (kept > 0 && isContinuationByte(data[lineStart + kept])) --kept;
            // Flushes what lies between the previous cut and this line unchanged, including the
            // newline that ended the previous cut line.
            shown_.append(data + copied, lineStart - copied);
            const qsizetype shownStart = shown_.size();
            shown_.append(data + lineStart, kept);
            const QByteArray note = noteFor(countCharacters(data + lineStart + kept, lineEnd - lineStart - kept));
            shown_.append(note);
            lines_.push_back({shownStart, kept, note.size(), lineStart, lineEnd - lineStart});
            copied = lineEnd;
        }
        // Without a final newline this gives size + 1, which ends the loop.
        lineStart = lineEnd + 1;
    }
    if (lines_.empty()) {
        shown_ = full_;
        return;
    }
    shown_.append(data + copied, size - copied);
}

// With a 25,000-byte ASCII line at offset 0, 10,000 bytes are kept. A position inside the note
// maps to 10,000 as a range start and to 25,000 as a range end, so a selection reaching into the
// note takes in the hidden text.
qsizetype ShortenedText::toFull(qsizetype shown, bool rangeEnd) const
{
    // The last shortened line that starts at or before the position.
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), shown,
                                        [](qsizetype p, const Line& line) { return p < line.shownStart; });
    if (after == lines_.begin()) return shown;
    const Line& line = *std::prev(after);
    const qsizetype inLine = shown - line.shownStart;
    if (inLine <= line.kept) return line.fullStart + inLine;
    const qsizetype lineEnd = line.fullStart + line.fullLength;
    if (inLine < line.kept + line.noteBytes) return rangeEnd ? lineEnd : line.fullStart + line.kept;
    return lineEnd + (inLine - line.kept - line.noteBytes);
}

QByteArray ShortenedText::fullRange(qsizetype from, qsizetype to) const
{
    // Limiting the end to at least the start makes a reversed range come out empty.
    const qsizetype start = std::clamp<qsizetype>(toFull(from, false), 0, full_.size());
    const qsizetype end = std::clamp<qsizetype>(toFull(to, true), start, full_.size());
    return full_.mid(start, end - start);
}

}  // namespace code_panel
