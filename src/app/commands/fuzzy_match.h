#pragma once

#include <QStringView>

#include <optional>

// How well `pattern` matches `text` as a palette search: every character of the pattern (blanks aside) must
// appear in the text in order, ignoring case. Higher is better; characters that start a word or follow the
// previous match count more, so "ngt" finds "New GET tab" before "Congestion". No value when it does not match;
// an empty pattern matches everything with 0.
std::optional<int> fuzzyScore(QStringView pattern, QStringView text);
