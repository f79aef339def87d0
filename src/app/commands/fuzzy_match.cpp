#include "src/app/commands/fuzzy_match.h"

namespace {

bool startsWord(QStringView text, qsizetype at)
{
    if (at == 0) return true;
    const QChar before = text[at - 1];
    const QChar here = text[at];
    if (!before.isLetterOrNumber()) return true;
    return before.isLower() && here.isUpper();
}

}  // namespace

std::optional<int> fuzzyScore(QStringView pattern, QStringView text)
{
    int score = 0;
    qsizetype from = 0;
    qsizetype previous = -2;
    bool any = false;
    for (const QChar wanted : pattern) {
        if (wanted.isSpace()) continue;
        const QChar lower = wanted.toCaseFolded();
        // Prefer the next place where the character starts a word, unless it follows the previous match.
        qsizetype first = -1;
        qsizetype wordStart = -1;
        for (qsizetype i = from; i < text.size(); ++i) {
            if (text[i].toCaseFolded() != lower) continue;
            if (first < 0) first = i;
            if (i == previous + 1) break;
            if (startsWord(text, i)) {
                wordStart = i;
                break;
            }
        }
        if (first < 0) return std::nullopt;
        const qsizetype at = (first == previous + 1 || wordStart < 0) ? first : wordStart;
        score += 1;
        if (at == previous + 1) score += 6;
        if (startsWord(text, at)) score += 8;
        if (text[at] == wanted) score += 1;
        // Matches far into the text count for less than those near its start.
        if (!any && at > 0) score -= int(std::min<qsizetype>(at, 10));
        previous = at;
        from = at + 1;
        any = true;
    }
    return score;
}
