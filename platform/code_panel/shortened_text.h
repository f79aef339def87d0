#pragma once

#include <QByteArray>

#include <vector>

namespace code_panel {

// What a panel shows of a text whose lines may be too long to lay out at once. Scintilla measures a whole line
// for every paint and every caret move, so a line of megabytes stops the window; such a line is shown up to
// kShownLineBytes, followed by a note that says how much more there is. The full text stays for copying and for
// text(), and a range of the shown text can be turned back into the range of the full text it stands for.
class ShortenedText final {
public:
    static constexpr qsizetype kLongLineBytes = 20000;   // longer lines are shortened...
    static constexpr qsizetype kShownLineBytes = 10000;  // ...to about this much

    explicit ShortenedText(const QByteArray& full);

    const QByteArray& full() const { return full_; }
    // The full text itself (shared, not copied) when no line is too long.
    const QByteArray& shown() const { return shown_; }
    bool isShortened() const { return !lines_.empty(); }

    // The part of the full text that shown bytes [from, to) stand for: a note stands for the rest of its line.
    QByteArray fullRange(qsizetype from, qsizetype to) const;

    // " … 49,990,000 more characters (full text kept for copy and save)"
    static QByteArray noteFor(qsizetype hiddenCharacters);

private:
    struct Line {
        qsizetype shownStart;  // where the line starts in the shown text
        qsizetype kept;        // bytes of the line shown before the note
        qsizetype noteBytes;
        qsizetype fullStart;  // where the line starts in the full text
        qsizetype fullLength;
    };
    qsizetype toFull(qsizetype shown, bool rangeEnd) const;

    QByteArray full_;
    QByteArray shown_;
    std::vector<Line> lines_;
};

}  // namespace code_panel
