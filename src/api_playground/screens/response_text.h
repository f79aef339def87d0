#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What the response panel shows for a stored response text (compact JSON, UTF-8): any JSON value written
// out again with an indent of two spaces, members in their original order and numbers in their original
// form; a JSON string as its plain text. Anything that is not JSON gives an empty text.
namespace response_text {

QByteArray reindent(QByteArrayView compactJson);

// Texts at least this long are re-indented off the user-interface thread.
inline constexpr qsizetype backgroundThreshold = 256 * 1024;

}  // namespace response_text
